#pragma once
// Copying many short pieces of rows from one picture onto another: the
// copying step of the sprite compositor (compose_layers.h), which works out
// which pixels of each sprite show and copies them sprite by sprite.

#include <cstddef>
#include <cstdint>

namespace vr {

// `Length` pixels of the target row `Row` from column `Column` on.
struct RowPiece {
    std::int32_t Row;
    std::int32_t Column;
    std::int32_t Length;
};

// 32-bit pixel rows: `Bits` is row 0, each row `Stride` bytes after the last.
struct PixelRows {
    std::uint8_t* Bits;
    std::ptrdiff_t Stride;
};
struct ConstPixelRows {
    const std::uint8_t* Bits;
    std::ptrdiff_t Stride;
};

// Copies each piece onto `target` from `source`, whose pixel (0, 0) lies on
// the target's (x, y). Every piece must lie inside both pictures, and
// the two must not overlap; the callers clip.
void CopyRowPieces(PixelRows target, ConstPixelRows source, std::int64_t x, std::int64_t y, const RowPiece* pieces,
                   std::size_t count);

}  // namespace vr
