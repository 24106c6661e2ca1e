#pragma once
// The debug log that "-D" turns on: each line goes to standard error and to
// a UTF-8 text file. Nothing is written while it is off.

#include <filesystem>
#include <string>
#include <string_view>

namespace vr::debuglog {

bool On();

// Turns the log on, writing to "<title> デバッグ出力.TXT" in `folder`
// (replacing an old one) and to standard error.
void Start(const std::string& title, const std::filesystem::path& folder);

// The file Start opened, or an empty path.
std::filesystem::path FilePath();

// Writes one line (UTF-8) when the log is on.
void Write(std::string_view line);

// Writes a fixed text followed by Shift_JIS bytes from game data.
void WriteSjis(std::string_view prefix, std::string_view sjisText, std::string_view suffix = {});

void Close();

}  // namespace vr::debuglog
