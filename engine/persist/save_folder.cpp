/*
 * Maps a game's name, and the file names its data gives, to paths in that game's save folder, and
 * reads files. Both lookups refuse a name that is not plain before building a path; only the one
 * for writing creates the folder.
 */
#include "save_folder.h"

#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/platform/xdg_folders.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace vr::persist {

std::string GameFolderName(std::string_view appName) {
    // Converted first because 0x5C can be the second byte of a Shift_JIS character; in UTF-8 each
    // byte below 0x80 is a whole character, so the loop may go byte by byte.
    std::string name = sjis::ToUtf8(appName);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    if (name.empty() || name.front() == '.') name.insert(name.begin(), '_');
    return name;
}

fs::path SaveFolder(std::string_view appName) { return xdg::DataHome() / "varnelo" / GameFolderName(appName); }

bool IsPlainFileName(std::string_view name) {
    // Only the backslash needs the character-aware search: "/" and "." never occur as second bytes
    // in Shift_JIS.
    return !name.empty() && name.find('/') == std::string_view::npos && sjis::Find(name, '\\') == sjis::npos &&
           name.find("..") == std::string_view::npos;
}

std::optional<fs::path> FindDataFile(std::string_view appName, std::string_view name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    const fs::path folder = SaveFolder(appName);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    auto file = Paths().Resolve(folder.native() + "/" + std::string(name));
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::optional<fs::path> DataFileForWrite(std::string_view appName, std::string_view name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    const fs::path folder = SaveFolder(appName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    fs::path file = Paths().ForWrite(folder.native() + "/" + std::string(name));
    // The resolver keeps to the folder it was given; a plain name cannot
    // lead anywhere else, but a file must never be written elsewhere.
    if (file.parent_path() != folder) return std::nullopt;
    return file;
}

std::optional<std::string> ReadDataFile(const fs::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    // A file shorter than `limit` sets eofbit and failbit but not badbit: with limit 100 and 30
    // bytes in the file, gcount cuts the buffer to 30.
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace vr::persist
