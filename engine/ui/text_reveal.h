#pragma once
// Character-by-character reveal of a message: how many characters of the
// text lines a reveal shows after some time, and the lines cut to that
// many. The speaker's name (line 0) is shown whole from the start. Works on
// Shift_JIS bytes and never cuts a double-byte character in two.

#include "common/platform/string_list.h"

#include <cstddef>
#include <cstdint>

namespace vr::ui {

// The characters of the text lines (line 1 on) of `lines`.
std::size_t RevealChars(const StringList& lines);

// `lines` with only the first `chars` characters of the text lines kept;
// lines not reached yet are left out.
StringList RevealedLines(const StringList& lines, std::size_t chars);

// Characters shown `elapsedMs` after the reveal began at one character
// every `msPerChar` (0: all at once). The first shows at once.
std::size_t CharsAfter(std::uint32_t elapsedMs, std::int32_t msPerChar, std::size_t total);

}  // namespace vr::ui
