#pragma once
// The program's string table, compiled in.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vr {

// Text number `id` in Shift_JIS, cut to fit a buffer of `bufferSize` bytes
// with its terminator (never half a character); empty for an unknown number.
std::string LoadStringResource(std::uint32_t id, std::size_t bufferSize = 260);

}  // namespace vr
