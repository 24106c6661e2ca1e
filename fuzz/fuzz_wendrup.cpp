// Wendrup's inputs: the App Paths value naming the installed game (read from
// the local machine's registry file) and the listing of an update folder.
// The input's first line is the registry file's "Path" value; each further
// line names a file made in the update folder, which is then listed and
// matched against the installation as the copy does.

#include "common/platform/case_free_names.h"
#include "common/platform/path_resolver.h"
#include "common/platform/registry.h"
#include "common/system/TVrSystem.h"
#include "common/system/app_paths.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ScratchFolder();  // the registry folder in it, before any write
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string_view path = input.substr(0, cut);
    const std::string_view listing = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const vr::TVrSystem system;
    system.SetRegAppPath(vr::kPlayerAppPathKey, std::string(path).c_str());
    char buffer[1024] = {};
    if (system.GetRegAppPath(vr::kPlayerAppPathKey, buffer, sizeof buffer)) {
        const auto found = vr::Paths().Resolve(buffer);
        std::error_code ec;
        if (found) (void)fs::is_directory(*found, ec);
    }

    const fs::path update = fuzzing::ScratchFolder() / "update" / "DATA";
    const fs::path game = fuzzing::ScratchFolder() / "game";
    std::error_code ec;
    fs::remove_all(update, ec);
    fs::create_directories(update, ec);
    fs::create_directories(game, ec);
    std::size_t start = 0;
    for (int files = 0; start < listing.size() && files < 16; ++files) {
        const std::size_t end = std::min(listing.find('\n', start), listing.size());
        const std::string name(listing.substr(start, end - start));
        start = end + 1;
        // A name the file system can hold: one part, no NUL.
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
            name.find('\0') != std::string::npos || name.size() > 255)
            continue;
        std::ofstream(update / name) << "x";
    }
    std::vector<std::string> names;
    system.FindFiles(update.string() + "\\*.*", names);
    const vr::CaseFreeNames existing(game);
    for (const std::string& name : names) (void)existing.Find(name);
    return 0;
}
