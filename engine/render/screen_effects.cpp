/*
 * Plays full-screen effects as frames drawn on the presenter's canvas. Transitions and the fade
 * are handed to the sprite object, while the flash and the quake make their frames here. Those two
 * leave the back buffer unchanged and finish by showing it again; the fade ends with the back
 * buffer and the background both filled with 0.
 */
#include "engine/render/screen_effects.h"

#include "common/system/TVrSystem.h"
#include "engine/render/blit.h"
#include "engine/render/presenter.h"

namespace vr {

namespace {

constexpr std::int32_t kBlendSteps = 10;
constexpr std::int32_t kDissolveRounds = 10;
constexpr std::int32_t kQuakeFrames = 10;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

}  // namespace

// An unknown effect number returns false with nothing drawn and `back` untouched.
bool RunTransition(TVrSprite& sprite, std::int32_t effect, const Rect& rect, Presenter* canvas, QImage& back,
                   const QImage& next) {
    switch (effect) {
        case kEffectBlend: sprite.FadeSprite(rect, canvas, back, next, kBlendSteps); return true;
        case kEffectDissolve: sprite.DissolveSprite(rect, canvas, back, next, kDissolveRounds); return true;
        case kEffectHBlind: sprite.HBlindSprite(rect, canvas, back, next); return true;
        case kEffectVBlind: sprite.VBlindSprite(rect, canvas, back, next); return true;
        default: return false;
    }
}

void ShowPicture(Presenter* canvas, const QImage& picture) {
    if (!canvas) return;
    CopyImage(canvas->Canvas(), 0, 0, picture);
    canvas->Flush();
}

void FadeToBlack(TVrSprite& sprite, std::uint8_t speed, bool skip, const Rect& screen, Presenter* canvas, QImage* back,
                 QImage& background) {
    if (skip) {
        if (canvas) {
            FillArea(canvas->Canvas(), screen, kBlack);
            canvas->Flush();
        }
    } else if (back) {
        sprite.FadeoutScreen(speed, canvas, *back);
    }
    // The back buffer is wiped only after the fade, which is handed its picture.
    sprite.Clear();
    if (back) TVrSprite::FillBitmap(*back, 0);
    TVrSprite::FillBitmap(background, 0);
}

void FlashWhite(Presenter* canvas, const QImage* back, std::int32_t tenths) {
    if (canvas && back) {
        FillArea(canvas->Canvas(), Rect{0, 0, back->width(), back->height()}, kWhite);
        canvas->Flush();
    }
    // Waits even when no white frame was shown. `tenths` must not be negative, as the cast would
    // make it a huge wait.
    TVrSystem().WaitTime(static_cast<std::uint32_t>(tenths), false);
    if (back) ShowPicture(canvas, *back);
}

// Mode 1 shakes vertically, mode 2 horizontally, any other value both ways. Signs alternate by
// frame: if `draw` gives 12 and 30 each time, frame 0 is shifted by (12, -30) and frame 1 by (-12,
// 30).
void Quake(Presenter* canvas, const QImage& back, std::int32_t mode,
           const std::function<std::int32_t(std::int32_t, std::int32_t)>& draw) {
    if (!canvas || back.isNull()) return;
    QImage frame = NewSurface(back.width(), back.height());
    std::int32_t dx = 0, dy = 0;
    for (std::int32_t i = 0; i < kQuakeFrames; ++i) {
        // The shifted copy leaves strips uncovered; without this they would keep the previous
        // frame's pixels.
        frame.fill(kBlack);
        const bool even = i % 2 == 0;
        if (mode == 1) {
            dy = draw(10, 40);
            if (even) dy = -dy;
        } else if (mode == 2) {
            dx = draw(10, 40);
            if (even) dx = -dx;
        } else {
            dx = draw(10, 40);
            dy = draw(10, 40);
            if (!even) dx = -dx;
            if (even) dy = -dy;
        }
        CopyImage(frame, dx, dy, back);
        ShowPicture(canvas, frame);
    }
    // Ends on the unshifted picture, so the canvas matches the back buffer again.
    ShowPicture(canvas, back);
}

}  // namespace vr
