/*
 * Translates between pad buttons and their text names by scanning one table in either direction,
 * so the two lookups cannot disagree.
 */
#include "engine/pad/pad_buttons.h"

namespace vr {

namespace {

struct ButtonName {
    PadButton button;
    std::string_view name;
};

// The array's size is fixed, so a surplus row does not compile, but a missing one leaves a zeroed
// row: button A with an empty name.
constexpr ButtonName kNames[kPadButtonCount] = {
    {PadButton::A, "a"},
    {PadButton::B, "b"},
    {PadButton::X, "x"},
    {PadButton::Y, "y"},
    {PadButton::Back, "back"},
    {PadButton::Start, "start"},
    {PadButton::LeftShoulder, "leftshoulder"},
    {PadButton::RightShoulder, "rightshoulder"},
    {PadButton::DpadUp, "dpup"},
    {PadButton::DpadDown, "dpdown"},
    {PadButton::DpadLeft, "dpleft"},
    {PadButton::DpadRight, "dpright"},
};

}  // namespace

std::string_view PadButtonName(PadButton button) {
    for (const ButtonName& row : kNames) {
        if (row.button == button) return row.name;
    }
    return {};
}

std::optional<PadButton> PadButtonNamed(std::string_view name) {
    for (const ButtonName& row : kNames) {
        if (row.name == name) return row.button;
    }
    // Names match exactly, letter case included: "A" finds nothing, "a" finds the button.
    return std::nullopt;
}

bool IsDirection(PadButton button) {
    return button == PadButton::DpadUp || button == PadButton::DpadDown || button == PadButton::DpadLeft ||
           button == PadButton::DpadRight;
}

}  // namespace vr
