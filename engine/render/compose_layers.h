#pragma once
// Drawing a stack of image-list cells onto a surface, the highest first,
// each pixel written once (what TVrSprite::Draw does with the visible
// sprites).

#include "engine/render/masked_image_list.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace vr {

// A cell and where its top-left corner lies on the target.
struct Layer {
    MaskedImageList::CellView Cell;
    std::int64_t X;
    std::int64_t Y;
};

// The columns of each target row that a composition wrote, as runs laid out
// as a cell's (MaskedImageList::CellView): row y's are Runs[RowStart[y]] up
// to Runs[RowStart[y + 1]], in column order.
struct CoveredRuns {
    std::vector<MaskedImageList::Run> Runs;
    std::vector<std::uint32_t> RowStart;  // target height + 1 entries
};

// Gives each pixel of `target` (a surface) the colour of the first of
// `layers` that is opaque there, leaving the others as they are: the
// picture of drawing the layers from the last to the first. At most 128
// layers (the sprite table's slots) are taken. With `covered`, which
// columns were written is told there as well (kept_scene.h keeps a
// composition that way, to be drawn again as one layer).
void ComposeLayers(QImage& target, const Layer* layers, int count, CoveredRuns* covered = nullptr);

}  // namespace vr
