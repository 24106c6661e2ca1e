#pragma once
// The debug log that "-D" turns on: each line goes to standard error and to
// a UTF-8 text file. Nothing is written while it is off.

#include <filesystem>
#include <string>
#include <string_view>

namespace vr::debuglog {

bool On();

// Turns the log on, writing to standard error at once and, once OpenFile
// names its folder, to "<title> デバッグ出力.TXT" there. Lines written
// before that are kept and go first into the file.
void Start(const std::string& title);

// Start, with the file in `folder` opened at once.
void Start(const std::string& title, const std::filesystem::path& folder);

// Opens the file in `folder` (made if missing; an old log is replaced) and
// writes the lines kept so far into it. False, the log staying on standard
// error only, when the file cannot be opened.
bool OpenFile(const std::filesystem::path& folder);

// The file OpenFile opened, or an empty path.
std::filesystem::path FilePath();

// Writes one line (UTF-8) when the log is on.
void Write(std::string_view line);

// Writes a fixed text followed by Shift_JIS bytes from game data.
void WriteSjis(std::string_view prefix, std::string_view sjisText, std::string_view suffix = {});

void Close();

}  // namespace vr::debuglog
