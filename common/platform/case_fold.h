#pragma once
// Letter case in game text and file names, as the games' file system has
// it: only an ASCII letter that starts a character has a case. The second
// byte of a Shift_JIS double-byte character may be a byte of 'A'..'Z' or
// 'a'..'z' (ア is 83 41, ヂ is 83 61) but belongs to that character and is
// compared exactly; so are full-width, Greek and Cyrillic letters, in
// whichever case. Every case-free comparison of game text goes through here,
// so that no two parts of the program take two different names for one.
//
// In UTF-8 every byte of a character past ASCII is 80 or above, so folding
// its ASCII letters byte by byte is the same rule: a name matches another
// in UTF-8 exactly when it does in Shift_JIS.

#include <string>
#include <string_view>

namespace vr {

namespace sjis {

// `text` (Shift_JIS) with each ASCII letter that starts a character lowered.
std::string FoldCase(std::string_view text);
// The same into `out`, whose storage a caller may reuse from call to call.
void FoldCaseInto(std::string_view text, std::string& out);
// Whether two Shift_JIS texts are equal without regard to letter case:
// FoldCase(a) == FoldCase(b), without making either.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace sjis

namespace utf8 {

// `text` (UTF-8) with its ASCII letters lowered.
std::string FoldCase(std::string_view text);
void FoldCaseInto(std::string_view text, std::string& out);
// Whether `text` is well-formed UTF-8 (no stray continuation byte, no
// overlong form, no surrogate): how a name on disk that was written as
// UTF-8 is told from one written as Shift_JIS bytes.
bool IsValid(std::string_view text);

}  // namespace utf8

}  // namespace vr
