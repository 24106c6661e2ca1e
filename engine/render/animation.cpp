/*
 * Two small step machines whose whole state lives in a RenderState: one walks a frame number
 * through a range of slots, the other slides a window offset over a picture. The Next functions
 * change only that state and return whether there is more to come, while ShowAnimationFrame and
 * DrawScrollWindow turn it into sprite visibility and pixels. PlaceScrollWindow sets the direction
 * and offsets that NextScrollStep then advances.
 */
#include "engine/render/animation.h"

#include "engine/render/blit.h"

#include <algorithm>

namespace vr {

namespace {

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void ShowAnimationFrame(TVrSprite& sprite, const RenderState& render) {
    // Cut to the table: AnimFirst -3 starts hiding at slot 0, and an empty range hides nothing.
    const std::int32_t from = std::max(render.AnimFirst, 0);
    const std::int32_t to = std::min(render.AnimLast, TVrSprite::kSpriteCount - 1);
    for (std::int32_t i = from; i <= to; ++i) sprite.ChangeExist(i, false);
    sprite.ChangeExist(render.AnimFrame, true);
}

bool NextAnimationFrame(RenderState& render) {
    if (render.AnimFrame < render.AnimLast) {
        ++render.AnimFrame;
    } else if (render.AnimOnce) {
        return false;
    } else {
        render.AnimFrame = render.AnimFirst;
    }
    return true;
}

void PlaceScrollWindow(RenderState& render, const TVrSprite& sprite, std::uint8_t direction, int width, int height) {
    const std::int64_t cw = sprite.ImageList.Width();
    const std::int64_t ch = sprite.ImageList.Height();
    if (direction == kScrollUp) {
        render.ScrollDir = kScrollUp;
        // Negative for a picture narrower than the screen: 600 on 640 gives -20, which CopyRect
        // turns into a 20-pixel left margin.
        render.ScrollX = Clamp32((cw - width) / 2);
        render.ScrollY = Clamp32(ch - height);
    } else if (direction == kScrollDown) {
        render.ScrollDir = kScrollDown;
        render.ScrollX = Clamp32((cw - width) / 2);
        render.ScrollY = 0;
    }
}

bool NextScrollStep(RenderState& render, int height) {
    if (render.ScrollDir == kScrollUp) {
        const std::int64_t y = std::int64_t{render.ScrollY} - render.ScrollStep;
        // An exact hit on row 0 ends the scroll too; 5 less a step of 8 is -3, held at 0.
        if (y < 1) {
            render.ScrollY = 0;
            return false;
        }
        render.ScrollY = Clamp32(y);
        return true;
    }
    const std::int64_t y = std::int64_t{render.ScrollY} + render.ScrollStep;
    if (y < height) {
        render.ScrollY = Clamp32(y);
        return true;
    }
    render.ScrollY = height;
    return false;
}

void DrawScrollWindow(const TVrSprite& sprite, const RenderState& render, QImage& back) {
    const std::int32_t slot = render.ScrollSprite;
    const tagSPRITEDATA* record = slot >= 0 && slot < TVrSprite::kSpriteCount ? &sprite.Sprites[slot] : nullptr;
    // A slot outside the table or an empty record asks for cell -1.
    const int cell = record && !record->Empty ? record->IndexListCount : -1;
    const QImage picture = sprite.ImageList.GetBitmap(cell);
    back.fill(0xFF000000u);
    CopyRect(back, 0, 0, picture, render.ScrollX, render.ScrollY, back.width(), back.height());
}

}  // namespace vr
