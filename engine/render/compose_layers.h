#pragma once
// Drawing a stack of image-list cells onto a surface, the highest first,
// each pixel written once (what TVrSprite::Draw does with the visible
// sprites).

#include "engine/render/masked_image_list.h"

#include <QImage>

#include <cstdint>

namespace vr {

class KeptScene;

// A cell and where its top-left corner lies on the target.
struct Layer {
    MaskedImageList::CellView Cell;
    std::int64_t X;
    std::int64_t Y;
};

// Gives each pixel of `target` (a surface) the colour of the first of
// `layers` that is opaque there, leaving the others as they are: the
// picture of drawing the layers from the last to the first. At most 128
// layers (the sprite table's slots) are taken. With `keep`, what is drawn
// is kept there as well (kept_scene.h), for drawing the same scene again.
void ComposeLayers(QImage& target, const Layer* layers, int count, KeptScene* keep = nullptr);

}  // namespace vr
