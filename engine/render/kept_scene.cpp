/*
 * Stores the covered pixels of a composed picture at their own positions, in rows packed width_
 * pixels apart, so that one call can copy them back. Start comes first: it sets the size by which
 * Keep places pixels and which DrawOn compares with its target.
 */
#include "engine/render/kept_scene.h"

#include <algorithm>
#include <cstring>

namespace vr {

void KeptScene::Start(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pieces_.clear();
    // The buffer grows but never shrinks: a 640 x 480 scene started after an 800 x 600 one needs
    // 307200 pixels and reuses the 480000 already there.
    const std::size_t needed = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (needed > capacity_) {
        // Only the kept pieces are ever read back: no need to clear it.
        pixels_ = std::make_unique_for_overwrite<std::uint32_t[]>(needed);
        capacity_ = needed;
    }
}

void KeptScene::Keep(ConstPixelRows target, const RowPiece* pieces, std::size_t count) {
    for (const RowPiece* piece = pieces; piece != pieces + count; ++piece)
        std::memcpy(pixels_.get() + std::ptrdiff_t{piece->Row} * width_ + piece->Column,
                    target.Bits + piece->Row * target.Stride + std::ptrdiff_t{piece->Column} * 4,
                    static_cast<std::size_t>(piece->Length) * 4);
    pieces_.insert(pieces_.end(), pieces, pieces + count);
}

void KeptScene::DrawOn(QImage& target) const {
    if (pieces_.empty() || target.width() != width_ || target.height() != height_) return;
    CopyRowPieces({target.bits(), target.bytesPerLine()},
                  {reinterpret_cast<const std::uint8_t*>(pixels_.get()), std::ptrdiff_t{width_} * 4}, 0, 0,
                  pieces_.data(), pieces_.size());
}

}  // namespace vr
