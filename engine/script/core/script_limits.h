#pragma once
// Bounds on script containers. Real games stay far below both; they exist so
// that a hostile file costs neither gigabytes nor minutes.

#include <cstddef>
#include <cstdint>

namespace vr {

// The most bytes a GCS container may unpack to; beyond it the container is
// refused as damaged.
inline constexpr std::uint64_t kMaxUnpackedScript = 256ull * 1024 * 1024;

// The longest script line kept; a longer one is cut at a character boundary.
inline constexpr std::size_t kMaxScriptLine = 64 * 1024;

}  // namespace vr
