#pragma once
// A private scratch folder for the targets that read their input from a
// file: made once per process below the temporary folder, with the data
// and configuration folders of the programs pointed into it, and removed
// when the process ends normally.
//
// The temporary folder is TMPDIR when set, else /dev/shm when it is there,
// else the system's. Each input rewrites a file in place, and on a disk
// file system that is dear: ext4 flushes a file truncated and written
// again when it is closed, and with online discard every block it frees
// is trimmed on the spot. On that machine the file-based targets spent
// most of each input in open(O_TRUNC); in memory it costs nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzzing {

inline std::filesystem::path ScratchParent() {
    if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir && *tmpdir) return tmpdir;
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (ScratchParent() / "varnelo-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        const std::filesystem::path made(pattern);
        static const std::string* removeAtExit = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*removeAtExit, ec);
        });
        setenv("XDG_DATA_HOME", (made / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
        setenv("VARNELO_REGISTRY_DIR", (made / "registry").c_str(), 1);
        return made;
    }();
    return folder;
}

// Replaces `file` (below the scratch folder) with the input.
inline std::filesystem::path WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = ScratchFolder() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzzing
