#pragma once
// Whether Qt will find a display. Without one its default platform plugin
// aborts the program, so the player checks first and says what to do.

namespace brisel {

// True when QT_QPA_PLATFORM names a platform (offscreen, wayland, xcb...),
// or when DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool DisplayExpected();

}  // namespace brisel
