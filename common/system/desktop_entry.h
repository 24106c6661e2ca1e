#pragma once
// Writing and reading desktop entries (freedesktop.org Desktop Entry
// files): the escapes of their string values, the quoting of command
// arguments on an Exec line, so that any file name reaches the program as
// one argument, and the values of a file's [Desktop Entry] group.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vr::desktop {

// A UTF-8 text as a string value: backslash, newline, tab and carriage
// return escaped.
std::string EntryString(std::string_view utf8);

// One argument for an Exec line, as it goes into the file: always in double
// quotes, with '"', '`', '$' and '\' escaped for the quoting, '%' doubled so
// that it is no field code, and the result escaped as a string value.
// Nothing for an argument that is not UTF-8 or holds a control character:
// a desktop file cannot carry it safely.
std::optional<std::string> ExecArgument(std::string_view utf8);

// The Exec value for a program and its arguments; nothing when one of them
// cannot be written (see ExecArgument).
std::optional<std::string> ExecLine(const std::vector<std::string>& argv);

// A string value as it was before EntryString: "\s", "\n", "\t",
// "\r" and "\\" undone; another backslash is kept as it stands.
std::string ReadEntryString(std::string_view value);

// The keys and raw values of the [Desktop Entry] group of `fileText`, without
// localised keys ("Name[ja]"); nothing when the file has no such group.
std::optional<std::map<std::string, std::string, std::less<>>> EntryValues(std::string_view fileText);

}  // namespace vr::desktop
