#pragma once
// Whether the player runs on a handheld, where it takes the whole screen
// with the picture fitted (its aspect kept): the environment says so
// (SteamDeck=1, which Steam sets on the Steam Deck), or the screen is
// 1280 x 800 or smaller (either way round) and no mouse or touchpad is
// plugged in (the X server's own "Virtual core" pointers do not count).

#include <QSize>

namespace vr::ui {

struct DisplayFacts {
    bool SteamDeck = false;  // SteamDeck=1 in the environment
    QSize Screen;            // the primary screen, in its own pixels
    bool Mouse = false;      // a mouse or touchpad is present
};

inline constexpr QSize kHandheldScreen{1280, 800};

bool IsHandheld(const DisplayFacts& facts);

// The facts of this process's display (QGuiApplication must exist).
DisplayFacts CurrentDisplay();

}  // namespace vr::ui
