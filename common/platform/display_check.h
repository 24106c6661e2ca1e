#pragma once
// Whether Qt will find a display. Without one its default platform plugin
// aborts the program, so the programs check first and say what to do.

namespace vr {

// True when QT_QPA_PLATFORM names a platform (offscreen, wayland, xcb...),
// or when DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool DisplayExpected();

}  // namespace vr
