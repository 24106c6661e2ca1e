#pragma once
// Animation and scrolling, a step a tick: an animation shows one sprite of a
// range of slots after the other; a scroll moves a screen-sized window over
// a large sprite picture. The state is the RenderState's; drawing goes into
// the back buffer, which the main window presents.

#include "engine/render/TVrSprite.h"
#include "engine/render/render_state.h"

#include <QImage>

#include <cstdint>

namespace vr {

inline constexpr std::uint8_t kScrollUp = 0;  // from the bottom of the picture
inline constexpr std::uint8_t kScrollDown = 1;

// Shows only AnimFrame of the slots AnimFirst..AnimLast (only the table's
// part of the range is visited).
void ShowAnimationFrame(TVrSprite& sprite, const RenderState& render);
// Moves to the next frame; false when a one-shot animation has shown its
// last frame (the frame then stays).
bool NextAnimationFrame(RenderState& render);

// Places the window for a scroll of the sprite's cells over a `width` x
// `height` screen: centred across, at the bottom for kScrollUp, at the top
// for kScrollDown. Any other direction keeps the window where it was.
void PlaceScrollWindow(RenderState& render, const TVrSprite& sprite, std::uint8_t direction, int width, int height);
// Moves the window one step; false when it has reached the end (the top, or
// `height` down).
bool NextScrollStep(RenderState& render, int height);
// The window onto the whole of `back`; what lies outside the picture, and
// its transparent pixels, show black.
void DrawScrollWindow(const TVrSprite& sprite, const RenderState& render, QImage& back);

}  // namespace vr
