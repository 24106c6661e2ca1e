#pragma once
// Fitting a message to the message area: long text lines are cut to the
// width of 38 double-byte characters, and an empty text line ends the
// message. Works on Shift_JIS bytes and never splits a double-byte character.

#include "common/platform/string_list.h"

#include <cstddef>

namespace vr {

// Characters a text line may hold before it is cut (a double-byte character
// counts as one).
inline constexpr std::size_t kMsgLineChars = 38;

// The most lines a wrapped message keeps after its speaker: far more than
// the panel's four or the message window's five, so that no screen misses a
// line, while a message of huge lines does not become thousands.
inline constexpr std::size_t kMostWrappedLines = 64;

// Line 0 (the speaker) is kept as it is. From line 1 on, everything from the
// first empty line is dropped, and each line longer than kMsgLineChars
// characters is cut: the head keeps 76 bytes when a double-byte character
// starts at byte 76, else 77 bytes, and the tail follows as a line of its
// own, cut again while it is too long. A line that has too many characters
// but no more bytes than its cut point (half-width text) stays whole.
// Lines past kMostWrappedLines are dropped.
void WrapMsgLines(StringList& lines);

}  // namespace vr
