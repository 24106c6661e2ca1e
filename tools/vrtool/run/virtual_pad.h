#pragma once
// The controller of `vrtool run`: a virtual joystick attached through SDL's
// own virtual-joystick API, with the buttons and axes of a game controller,
// so that its presses take the path a real pad's take (SDL's events, the
// player's reader). It exists once SDL's controller support has started.

#include "engine/pad/pad_buttons.h"

#include <array>
#include <functional>
#include <string>

struct _SDL_Joystick;

namespace vrtool {

class VirtualPad {
public:
    static constexpr const char* kName = "Varnelo virtual pad";

    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // False with `error` when SDL refuses.
    bool Attach(std::string& error);
    bool Attached() const { return joystick_ != nullptr; }

    // `look` is called after each change, for the player to see it.
    void SetLook(std::function<void()> look) { look_ = std::move(look); }
    void Press(vr::PadButton button);
    void Hold(vr::PadButton button, bool down);
    // The left stick, each axis from -100 to 100.
    void Stick(int x, int y);

private:
    void Set(vr::PadButton button, bool down);

    _SDL_Joystick* joystick_ = nullptr;
    int index_ = -1;
    std::array<bool, vr::kPadButtonCount> down_{};
    std::function<void()> look_;
};

}  // namespace vrtool
