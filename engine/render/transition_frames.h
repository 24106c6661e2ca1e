#pragma once
// The per-frame work of the transitions, apart so that benchmarks can time
// one frame. All images are surfaces (surface.h).

#include "engine/render/rect.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace vr {

class Presenter;

namespace fx {

// Frame t of steps: over the top-left w x h area, every colour byte of
// `current` becomes orig + (next - orig) * t / steps, truncated toward zero.
// 0 <= t <= steps, 1 <= steps <= 255. The area is written into `mirror` at
// (0, 0) as well, when one is given.
void BlendFrame(QImage& current, const QImage& orig, const QImage& next, int w, int h, int t, int steps,
                QImage* mirror = nullptr);

// The dissolve's order of the n pixel positions (y * w + x) from a
// generator seeded with `seed`: shuffled, then each round of `chunk`
// positions sorted (the order within a round does not show).
std::vector<std::uint32_t> DissolveOrder(std::size_t n, std::size_t chunk, std::uint32_t seed);

// Copies the pixels at `positions` (y * w + x) from `next` onto `canvas`
// (the picture, or the screen's canvas once it holds the picture, which then
// need not be written at all), where it has the place.
void DissolveOnto(QImage& canvas, const QImage& next, const std::uint32_t* positions, std::size_t count, int w);

// Writes `image` darkened by `amount` (0..255) per colour byte, stopping at
// 0, onto the canvas at (0, 0).
void FadeFrame(QImage& canvas, const QImage& image, int amount);

// Darkens the top-left w x h area of the canvas by `amount` (0..255) more
// per colour byte, stopping at 0. Darkening by a and then by b gives what
// darkening by a + b gives, so a fade-out frame after the first is made
// from the frame before it, in place.
void FadeFurther(QImage& canvas, int w, int h, int amount);

// Put `current` on the canvas and show it, at (0, 0) or stretched over the
// screen rectangle: the first stretches unless the picture's width or
// height matches the rectangle (the blend's frames, the dissolve's last),
// the second only when the picture is smaller both ways (the dissolve's
// rounds).
void PresentStretchedUnlessASideFits(Presenter* canvas, const Rect& rect, const QImage& current);
void PresentStretchedWhenSmaller(Presenter* canvas, const Rect& rect, const QImage& current);

}  // namespace fx
}  // namespace vr
