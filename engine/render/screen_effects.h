#pragma once
// What the screen commands show: a transition from the picture on screen to
// the next one, the fade to black that ends a scene, a white flash and the
// quake. Frames go to the canvas through Flush; a null canvas shows nothing.

#include "engine/render/TVrSprite.h"
#include "engine/render/rect.h"

#include <QImage>

#include <cstdint>
#include <functional>

namespace vr {

class Presenter;

// Transition numbers of "draw" and "out".
inline constexpr std::int32_t kEffectNone = 0;
inline constexpr std::int32_t kEffectBlend = 1;
inline constexpr std::int32_t kEffectDissolve = 2;
inline constexpr std::int32_t kEffectHBlind = 3;
inline constexpr std::int32_t kEffectVBlind = 4;

// Effects 1 to 4 from `back` to `next` (back ends up holding next); false,
// changing nothing, for any other number.
bool RunTransition(TVrSprite& sprite, std::int32_t effect, const Rect& rect, Presenter* canvas, QImage& back,
                   const QImage& next);

// Shows `picture` on the canvas at once.
void ShowPicture(Presenter* canvas, const QImage& picture);

// The end of a scene: `back` fades out on the canvas (`speed` per channel
// and frame) or, in skip mode, the screen rectangle turns black at once;
// then the sprite list is emptied and back and background are black.
void FadeToBlack(TVrSprite& sprite, std::uint8_t speed, bool skip, const Rect& screen, Presenter* canvas, QImage* back,
                 QImage& background);

// A white screen for `tenths` tenths of a second (a busy wait: nothing else
// happens meanwhile), then `back` again.
void FlashWhite(Presenter* canvas, const QImage* back, std::int32_t tenths);

// The picture shaken over black in ten frames, then shown still. Mode 1
// moves it up and down, 2 left and right, anything else both; `draw(low,
// modulus)` gives each distance, in the order the frames need them.
void Quake(Presenter* canvas, const QImage& back, std::int32_t mode,
           const std::function<std::int32_t(std::int32_t low, std::int32_t modulus)>& draw);

}  // namespace vr
