#pragma once
// Errors that end a tick. A script command throws one when it cannot go on
// (a value that is not a number, a flag outside the table); ScriptLoop clears
// Busy on the way out and the main window shows the message in an error box.
// The next tick runs normally.

#include <stdexcept>
#include <string>
#include <string_view>

namespace vr {

class ScriptError : public std::runtime_error {
public:
    // `message` is UTF-8, ready to be shown.
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

// A text that the integer conversion does not accept.
class EConvertError : public ScriptError {
public:
    // `text` is the Shift_JIS text that failed to convert.
    explicit EConvertError(std::string_view text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace vr
