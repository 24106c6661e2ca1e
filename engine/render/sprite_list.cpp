// Building the image list from the sprite table and drawing from it.

#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/compose_layers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vr {

namespace {

constexpr std::int32_t kZeroWidthCell = 320;
constexpr std::int32_t kZeroHeightCell = 480;

// The cell size rule: a larger side wins; a side of 0 sets the default.
void Grow(std::int32_t& running, std::int32_t side, std::int32_t zeroDefault) {
    // The outcome depends on slot order: with a default of 320, sides 0 then 400 give 320 and then
    // 400, while 400 then 0 end at 320.
    if (side > running) {
        running = side;
    } else if (side == 0) {
        running = zeroDefault;
    }
}

}  // namespace

// Needs two passes, because all cells share one size and it must be set before the first cell is
// added.
void TVrSprite::MakeList() {
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const auto& slot : Sprites) {
        if (slot.Empty) continue;
        Grow(width, slot.Width, kZeroWidthCell);
        Grow(height, slot.Height, kZeroHeightCell);
    }
    ImageList.SetSize(width, height);

    for (auto& slot : Sprites) {
        if (slot.Empty) continue;
        // Read before Add, so the count is the index the new cell is about to get.
        slot.IndexListCount = ImageList.Count();
        const QImage* source = slot.Bitmap && !slot.Bitmap->isNull() ? slot.Bitmap : nullptr;
        // An image with no pixels has no top-left colour: its cell is all key.
        QRgb key = 0xFF000000u;
        if (UseBkColor) {
            key = ColorToRgb(BkColor);
        } else if (source) {
            key = source->pixel(0, 0) | 0xFF000000u;
        }
        // Filled with the key colour first, so the part of the cell that a smaller image leaves
        // uncovered counts as transparent.
        QImage cell = NewSurface(width, height, key);
        if (source) CopyImage(cell, 0, 0, *source);
        ImageList.Add(cell, key);
    }
}

void TVrSprite::Draw(QImage& bitmap) const {
    if (ImageList.Count() == 0 || bitmap.isNull()) return;
    MakeSurface(bitmap);
    static_assert(kSpriteCount <= SceneKey::kMaxPlaces);
    Layer layers[kSpriteCount];
    SceneKey scene;
    scene.ListStamp = ImageList.Stamp();
    scene.Width = bitmap.width();
    scene.Height = bitmap.height();
    int count = 0;
    // Layers go in top first, so walking down from the last slot makes a higher slot cover a lower
    // one. Free and hidden slots are left out of both the layers and the key, which keeps the two
    // arrays in step.
    for (std::int32_t i = kSpriteCount - 1; i >= 0; --i) {
        const tagSPRITEDATA* slot = Used(i);
        if (!slot || !slot->Exist) continue;
        layers[count] = {ImageList.View(slot->IndexListCount), slot->X, slot->Y};
        scene.Places[static_cast<std::size_t>(count)] = {slot->IndexListCount, slot->X, slot->Y};
        ++count;
    }
    scene.Count = count;
    drawCache_.Draw(bitmap, scene, layers, count);
}

// Draws one visible sprite straight from its cell, leaving the scene kept by Draw as it is.
void TVrSprite::DrawSprite(QImage& bitmap, std::int32_t index) const {
    const tagSPRITEDATA* slot = Used(index);
    if (!slot || !slot->Exist) return;
    ImageList.Draw(bitmap, slot->IndexListCount, slot->X, slot->Y);
}

}  // namespace vr
