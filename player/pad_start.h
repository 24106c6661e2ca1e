#pragma once
// The player's controllers start half a second after the window shows, once
// the game's first picture is up: loading libSDL2 and the fifty libraries it
// brings would otherwise stand between the start and that picture.

namespace vr::ui {
class TFormMain;
}

namespace brisel {

inline constexpr int kPadStartDelayMs = 500;

// Schedules the pad module's load for `main`; a module that cannot be
// loaded is told once on standard error and in the debug log.
void StartPadsLater(vr::ui::TFormMain& main);

}  // namespace brisel
