#pragma once
// atol as scripts and data files expect it: leading blanks, a sign, the
// leading digits; 0 without digits. Values beyond 32 bits are held at the
// nearest end instead of wrapping (the C library leaves that undefined).

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vr {

inline std::int32_t LeadingNumber(const std::string& token) {
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace vr
