/*
 * Composes layers once and replays the result. Compose fills the picture, the covered runs and a
 * flat piece list together; DrawOn copies by the pieces, while AsLayer lends pointers into the
 * picture and runs, so a layer taken earlier goes stale at the next Compose.
 */
#include "engine/render/kept_scene.h"

#include <algorithm>

namespace vr {

void KeptScene::Compose(int width, int height, const Layer* layers, int count) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Only the covered columns are ever read back: the picture need not be
    // cleared, and one of the same size is used again.
    if (picture_.width() != width_ || picture_.height() != height_)
        picture_ = width_ > 0 && height_ > 0 ? QImage(width_, height_, QImage::Format_RGB32) : QImage();
    pieces_.clear();
    if (picture_.isNull()) {
        covered_.Runs.clear();
        // One entry more than there are rows, so reading RowStart[y + 1] stays in bounds: width 0,
        // height 3 gives four zeros.
        covered_.RowStart.assign(static_cast<std::size_t>(height_) + 1, 0);
        return;
    }
    ComposeLayers(picture_, layers, count, &covered_);
    pieces_.reserve(covered_.Runs.size());
    for (int row = 0; row < height_; ++row) {
        const auto y = static_cast<std::size_t>(row);
        for (std::uint32_t r = covered_.RowStart[y]; r < covered_.RowStart[y + 1]; ++r)
            pieces_.push_back({row, covered_.Runs[r].Start, covered_.Runs[r].Length});
    }
}

void KeptScene::DrawOn(QImage& target) const {
    if (pieces_.empty() || target.width() != width_ || target.height() != height_) return;
    CopyRowPieces({target.bits(), target.bytesPerLine()}, {picture_.constBits(), picture_.bytesPerLine()}, 0, 0,
                  pieces_.data(), pieces_.size());
}

Layer KeptScene::AsLayer() const {
    // Covers both an object never composed and one composed at an empty size.
    if (picture_.isNull()) return {{{nullptr, 0}, nullptr, nullptr, 0, 0}, 0, 0};
    return {{{picture_.constBits(), picture_.bytesPerLine()},
             covered_.Runs.data(),
             covered_.RowStart.data(),
             width_,
             height_},
            0,
            0};
}

}  // namespace vr
