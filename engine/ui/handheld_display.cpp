/*
 * Collects what is known of the display in one function and judges it in another, which looks at
 * nothing but its argument.
 */
#include "engine/ui/handheld_display.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vr::ui {

bool IsHandheld(const DisplayFacts& facts) {
    if (facts.SteamDeck) return true;
    // Without a screen the size is empty and would pass the limits below.
    if (facts.Screen.isEmpty() || facts.Mouse) return false;
    const int longer = std::max(facts.Screen.width(), facts.Screen.height());
    const int shorter = std::min(facts.Screen.width(), facts.Screen.height());
    // Sorted sides let 800 x 1280 pass like 1280 x 800; 1024 x 1024 fails, as 1024 exceeds 800.
    return longer <= kHandheldScreen.width() && shorter <= kHandheldScreen.height();
}

DisplayFacts CurrentDisplay() {
    DisplayFacts facts;
    const char* deck = std::getenv("SteamDeck");
    facts.SteamDeck = deck && std::strcmp(deck, "1") == 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Qt gives the size in scaled units: 640 x 400 at ratio 2 is 1280 x 800.
        facts.Screen = screen->size() * screen->devicePixelRatio();
    }
    for (const QInputDevice* device : QInputDevice::devices()) {
        // The X server's own pointers (its core and XTEST ones) are there
        // on every display; only a device plugged in counts.
        if (device->name().startsWith("Virtual core")) continue;
        const QInputDevice::DeviceType type = device->type();
        if (type == QInputDevice::DeviceType::Mouse || type == QInputDevice::DeviceType::TouchPad) facts.Mouse = true;
    }
    return facts;
}

}  // namespace vr::ui
