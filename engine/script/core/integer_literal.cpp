/*
 * Reads decimal or hexadecimal script numbers into 32 bits. TryStrToInt does the parsing and
 * reports failure by its result; StrToInt calls it and throws EConvertError instead. Blanks are
 * skipped in front only, so "12 " fails.
 */
#include "engine/script/core/integer_literal.h"

#include "engine/script/core/script_error.h"

#include <limits>

namespace vr {

namespace {

int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    // This also turns away hex letters in decimal text: 'a' is 10, not below base 10.
    return value < base ? value : -1;
}

}  // namespace

// On failure value stays untouched, so a caller can preset a default.
bool TryStrToInt(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, a lone sign or a bare prefix such as "$" has no digits.
    if (i == text.size()) return false;

    // One more than the largest magnitude, so that -2147483648 fits.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return false;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps magnitude far from 64-bit overflow, however long the
        // text.
        if (magnitude > kLimit) return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    // Catches 2147483648 without a minus sign, which kLimit lets through.
    if (result > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError(text);
    return value;
}

}  // namespace vr
