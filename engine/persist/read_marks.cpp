#include "engine/persist/read_marks.h"

#include "common/platform/atomic_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace vr::persist {

namespace {

// Far above any game's marks (a mark a message: a large game's file holds
// well under a megabyte); a larger file is not ours. Held as a map of names,
// a file of many short names costs about 35 bytes of memory a byte, so this
// keeps any file within the input budget of 256 MiB + 16 bytes a byte.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

bool Writable(const std::string& script) {
    return !script.empty() && script.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

bool ReadMarks::Load(const std::filesystem::path& file) {
    file_ = file;
    marks_.clear();
    changed_ = false;
    std::error_code ec;
    // A missing file counts as success, but an error while looking for it does not. The old marks
    // are gone by now in both cases.
    if (!std::filesystem::exists(file, ec)) return !ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        // A tab at position 0 would mean an empty script name, which Mark refuses as well.
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string::npos || tab == 0) continue;
        std::int32_t number = 0;
        const char* first = line.data() + tab + 1;
        const char* last = line.data() + line.size();
        const auto [end, err] = std::from_chars(first, last, number);
        // The number must fill the rest of the line: "12" is taken, "12x" and "-3" are passed
        // over.
        if (err != std::errc() || end != last || number < 0) continue;
        marks_[line.substr(0, tab)].insert(number);
    }
    return true;
}

bool ReadMarks::Save() {
    if (!changed_ || file_.empty()) return true;
    std::ostringstream out;
    for (const auto& [script, lines] : marks_) {
        for (std::int32_t line : lines) out << script << '\t' << line << '\n';
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    AtomicFile file(file_);
    if (!file.Create() || !file.Write(out.str()) || !file.Commit()) return false;
    // Cleared after the commit succeeded, so a failed write is tried again by the next Save.
    changed_ = false;
    return true;
}

bool ReadMarks::Marked(const std::string& script, std::int32_t line) const {
    const auto it = marks_.find(script);
    return it != marks_.end() && it->second.contains(line);
}

bool ReadMarks::Mark(const std::string& script, std::int32_t line) {
    if (!Writable(script) || line < 0) return false;
    const bool added = marks_[script].insert(line).second;
    // Marking a known line again does not set the flag, so it causes no rewrite of the file.
    changed_ = changed_ || added;
    return added;
}

}  // namespace vr::persist
