#pragma once
// The integer conversion the script language uses wherever it reads a number:
// optional leading blanks, an optional "+" or "-", then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X". The whole text must
// be used and the value must fit a signed 32-bit integer.

#include <cstdint>
#include <string_view>

namespace vr {

// False (and `value` untouched) when `text` is not such a literal.
bool TryStrToInt(std::string_view text, std::int32_t& value);

// The value of `text`; throws EConvertError when it is not a literal.
std::int32_t StrToInt(std::string_view text);

}  // namespace vr
