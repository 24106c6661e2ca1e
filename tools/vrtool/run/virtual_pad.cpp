/*
 * Drives an SDL virtual joystick: button and stick changes are written to it, and the look
 * callback runs after each one so that the player can read it. Attach has to succeed first; until
 * the joystick is open, changes are dropped. Press and Hold both go through Set, which keeps the
 * last state of each button in down_ and passes on real changes only.
 */
#include "tools/vrtool/run/virtual_pad.h"

#include <SDL2/SDL.h>

namespace vrtool {

namespace {

// Indexed by the value of vr::PadButton, so the order here has to follow that enum.
constexpr SDL_GameControllerButton kSdlButtons[vr::kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// Nothing is clamped: percent has to stay within -100 to 100, where 50 gives 16383 and -100 gives
// -32767.
Sint16 Axis(int percent) { return static_cast<Sint16>(percent * SDL_JOYSTICK_AXIS_MAX / 100); }

}  // namespace

VirtualPad::~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
}

bool VirtualPad::Attach(std::string& error) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // A game controller: SDL maps its buttons and axes in its own order.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = kName;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ < 0) {
        error = SDL_GetError();
        return false;
    }
    // If opening fails, index_ stays set and the destructor still detaches the device.
    joystick_ = SDL_JoystickOpen(index_);
    if (!joystick_) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void VirtualPad::Set(vr::PadButton button, bool down) {
    const auto i = static_cast<std::size_t>(button);
    if (!joystick_ || down_[i] == down) return;
    // Recorded before look_ runs, since look_ may lead to another press of the same button.
    down_[i] = down;
    SDL_JoystickSetVirtualButton(joystick_, kSdlButtons[i], down ? SDL_PRESSED : SDL_RELEASED);
    if (look_) look_();
}

void VirtualPad::Press(vr::PadButton button) {
    // A press that a window opened by it answers (a nested one) finds the
    // button down: it is let go first.
    Set(button, false);
    Set(button, true);
    Set(button, false);
}

void VirtualPad::Hold(vr::PadButton button, bool down) { Set(button, down); }

void VirtualPad::Stick(int x, int y) {
    if (!joystick_) return;
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Axis(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Axis(y));
    if (look_) look_();
}

}  // namespace vrtool
