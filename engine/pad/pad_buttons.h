#pragma once
// The controller buttons the player uses, by their positions on an
// Xbox-layout pad, with SDL's names for them ("a", "leftshoulder", ...).

#include <cstddef>
#include <optional>
#include <string_view>

namespace vr {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

inline constexpr std::size_t kPadButtonCount = 12;

// SDL's name of `button`.
std::string_view PadButtonName(PadButton button);
// The button SDL calls `name`; nothing for any other name.
std::optional<PadButton> PadButtonNamed(std::string_view name);

// The D-pad's four buttons, which move the highlight (the stick moves it too).
bool IsDirection(PadButton button);

}  // namespace vr
