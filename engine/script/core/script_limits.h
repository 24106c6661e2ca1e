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

// The most message lines a section keeps. The panel shows four and the
// message window five, each line wrapped to a few more; the rest of a
// section's text lines are dropped (and counted in the debug log), so that a
// section of millions of lines is not copied line by line.
inline constexpr std::size_t kMostMessageLines = 32;

}  // namespace vr
