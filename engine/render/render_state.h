#pragma once
// The rendering subsystem's part of the interpreter's state: the background
// surface, the screen and movie rectangles, skip mode, and the running
// animation and scroll (their Active flags are the tick's, in TVrScript).

#include "engine/render/blit.h"
#include "engine/render/rect.h"

#include <QImage>

#include <cstdint>

namespace vr {

// A black 640 x 480 surface. All share one picture until one is drawn into
// (QImage copies it at the first write), so a new interpreter costs no
// picture memory until it draws.
inline QImage BlankScreen() { return SolidSurface(640, 480); }

struct RenderState {
    // The background surface; black 640 x 480 until an image is loaded into
    // it, then that image's size.
    QImage BgBitmap = BlankScreen();
    // The main window's client rectangle (SetScreenRect); the transitions
    // stretch a picture that does not fit it.
    Rect ScreenRect{0, 0, 640, 480};
    Rect AviRect;           // movie display rectangle (SetAVIDrawRect)
    bool SkipMode = false;  // the player's skip mode: transitions become an immediate change

    bool AnimOnce = true;        // stop after the last frame; false: "loop"
    std::int32_t AnimFirst = 0;  // slot of the first frame
    std::int32_t AnimLast = 0;   // slot of the last frame
    std::int32_t AnimFrame = 0;  // slot shown now

    std::uint8_t ScrollDir = 0;     // 0 up (from the bottom of the picture), 1 down
    std::int32_t ScrollSprite = 0;  // slot whose cell is scrolled
    std::int32_t ScrollX = 0;       // window's top-left corner in the cell
    std::int32_t ScrollY = 0;
    std::int32_t ScrollStep = 0;  // pixels per tick
};

}  // namespace vr
