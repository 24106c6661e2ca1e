#pragma once
// Fixed-capacity Shift_JIS text fields. A capacity counts the terminating
// zero the record reserves, so a field keeps at most capacity - 1 bytes; a
// double-byte character that would be split is left out whole.

#include "common/platform/sjis.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace vr {

// `text` shortened to fit a field of `capacity` bytes.
inline std::string_view FitText(std::string_view text, std::size_t capacity) {
    if (capacity == 0) return {};
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t len = sjis::CharLength(text, n);
        if (n + len > capacity - 1) break;
        n += len;
    }
    return text.substr(0, n);
}

// Stores `text` in a fixed field, zero-filled behind it.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
    std::string_view fitted = FitText(text, N);
    std::memset(field, 0, N);
    if (!fitted.empty()) std::memcpy(field, fitted.data(), fitted.size());
}

// The text of a field, up to its terminator or its end.
template <std::size_t N>
std::string_view GetText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

}  // namespace vr
