#pragma once
// The scripted user of `vrtool run`: one action a line; blank lines and
// lines starting with "#" are skipped.

#include <QKeyCombination>

#include <string>
#include <vector>

namespace vrtool {

enum class ActionKind {
    Click,
    RightClick,
    Move,
    Key,
    Choose,
    Wait,
    Menu,
    Save,
    Load,
    Answer,
    Shot,
    Drag,
    Close,
    Wheel,
    Toggle,
    Autoload,
    Pad,
    Stick
};

// "pad BUTTON": pressed and let go; "pad BUTTON down" / "pad BUTTON up": one half.
enum class PadPress { Click, Down, Up };

struct Action {
    ActionKind Kind = ActionKind::Click;
    int Line = 0;           // in the input file, from 1
    bool HasPoint = false;  // click / rclick with a position; move, drag
    int X = 0;              // stick: -100..100 (left .. right)
    int Y = 0;              // stick: -100..100 (up .. down)
    int Number = 0;         // choose, wait (ms), save, load, autoload; wheel: notches, > 0 away from the player
    QKeyCombination Key{};
    bool Yes = false;                  // answer
    std::string Text;                  // menu, toggle: the item's object name; shot: the file; pad: the button
    PadPress Press = PadPress::Click;  // pad
};

// Parses the whole input; false with `error` ("line N: ...") on the first
// line that is not an action.
bool ParseActions(const std::string& text, std::vector<Action>& actions, std::string& error);

}  // namespace vrtool
