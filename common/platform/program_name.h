#pragma once
// The name a program's messages on standard error begin with: the name it
// was started by (brisel, vrtool, wendrup), so that code shared between the
// programs says which one speaks. Inline, as the media module, which links
// no library of ours, uses it too.

#include <cerrno>
#include <string>
#include <string_view>

namespace vr {

inline std::string_view ProgramName() {
    // glibc keeps the last part of argv[0] from before main.
    const char* name = program_invocation_short_name;
    return name && *name ? std::string_view(name) : std::string_view("varnelo");
}

// "<program>: " and the line, as a message on standard error begins.
inline std::string ProgramMessage(std::string_view line) {
    std::string message(ProgramName());
    message += ": ";
    message += line;
    return message;
}

}  // namespace vr
