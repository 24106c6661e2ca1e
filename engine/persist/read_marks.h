#pragma once
// Which messages of a game the player has seen, kept between sessions in a
// file of the game's save folder (not in any save file): a message is named
// by its script file and the script line its click wait stands on. The file
// is text, one "SCRIPT<TAB>LINE" a line, sorted, written whole and atomically.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace vr::persist {

inline constexpr const char* kReadMarksFile = "read-marks.txt";

class ReadMarks {
public:
    // Reads `file`; a missing file is an empty set. Lines that are not well
    // formed are passed over. False when the file exists but cannot be read.
    bool Load(const std::filesystem::path& file);
    // Writes the marks into the file last loaded, when any were added since;
    // false when the write failed (the marks stay to be written again).
    bool Save();

    bool Marked(const std::string& script, std::int32_t line) const;
    // True when the mark is new.
    bool Mark(const std::string& script, std::int32_t line);
    bool Changed() const { return changed_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::set<std::int32_t>> marks_;
    bool changed_ = false;
};

}  // namespace vr::persist
