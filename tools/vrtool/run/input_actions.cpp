/*
 * Turns the text of an input script into a list of actions. A line that is neither blank nor a
 * comment is split into a name and its operands; the name is looked up in a table whose row gives
 * the action's kind and the form of its operands, and a reader for that form fills in the action
 * or gives back an error text. The tables of keys and toggles supply both the accepted words and
 * the message that lists them. Parsing stops at the first line that does not fit, and the error
 * names that line.
 */
#include "tools/vrtool/run/input_actions.h"

#include "engine/pad/pad_buttons.h"

#include <charconv>
#include <sstream>

namespace vrtool {

namespace {

// What each action takes after its name.
enum class Operands {
    None,
    // X Y or nothing; HasPoint tells them apart, as 0 0 is a real point.
    OptionalPoint,
    Point,
    ScreenPoint,
    KeyName,
    Positive,
    NonNegative,
    NonZero,
    Word,
    Comfort,
    YesNo,
    // The whole text after the name, blanks within it included.
    Rest,
    PadButton,
    Stick
};

struct ActionRow {
    const char* name;
    ActionKind kind;
    Operands operands;
};

constexpr ActionRow kActions[] = {
    {"click", ActionKind::Click, Operands::OptionalPoint},
    {"rclick", ActionKind::RightClick, Operands::OptionalPoint},
    {"move", ActionKind::Move, Operands::Point},
    {"key", ActionKind::Key, Operands::KeyName},
    {"choose", ActionKind::Choose, Operands::Positive},
    {"wait", ActionKind::Wait, Operands::NonNegative},
    {"menu", ActionKind::Menu, Operands::Word},
    {"save", ActionKind::Save, Operands::Positive},
    {"load", ActionKind::Load, Operands::Positive},
    {"answer", ActionKind::Answer, Operands::YesNo},
    {"shot", ActionKind::Shot, Operands::Rest},
    {"drag", ActionKind::Drag, Operands::ScreenPoint},
    {"close", ActionKind::Close, Operands::None},
    {"wheel", ActionKind::Wheel, Operands::NonZero},
    {"toggle", ActionKind::Toggle, Operands::Comfort},
    {"autoload", ActionKind::Autoload, Operands::Positive},
    {"pad", ActionKind::Pad, Operands::PadButton},
    {"stick", ActionKind::Stick, Operands::Stick},
};

// The buttons "pad" takes, in the order its message lists them.
constexpr const char* kPadButtonList =
    "a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright";

// "toggle NAME": the menu item it stands for.
struct ToggleRow {
    const char* name;
    const char* item;
};

constexpr ToggleRow kToggles[] = {
    {"auto", "mnuAutoAdvance"},
    {"skipread", "mnuSkipReadOnly"},
    {"hook", "mnuTextHook"},
};

struct KeyRow {
    const char* name;
    QKeyCombination key;
};

const KeyRow kKeys[] = {
    {"Enter", QKeyCombination(Qt::Key_Return)},
    {"Escape", QKeyCombination(Qt::Key_Escape)},
    {"Up", QKeyCombination(Qt::Key_Up)},
    {"Down", QKeyCombination(Qt::Key_Down)},
    {"F1", QKeyCombination(Qt::Key_F1)},
    {"F2", QKeyCombination(Qt::Key_F2)},
    {"F5", QKeyCombination(Qt::Key_F5)},
    {"F9", QKeyCombination(Qt::Key_F9)},
    {"F12", QKeyCombination(Qt::Key_F12)},
    {"Ctrl+S", QKeyCombination(Qt::CTRL | Qt::Key_S)},
    {"Ctrl+O", QKeyCombination(Qt::CTRL | Qt::Key_O)},
    {"Alt+Enter", QKeyCombination(Qt::ALT | Qt::Key_Return)},
    {"PageUp", QKeyCombination(Qt::Key_PageUp)},
    {"PageDown", QKeyCombination(Qt::Key_PageDown)},
    {"Home", QKeyCombination(Qt::Key_Home)},
    {"End", QKeyCombination(Qt::Key_End)},
    {"A", QKeyCombination(Qt::Key_A)},
};

// "needs one of A, B, C" from a table's names, so the message lists what
// the table takes.
template <typename Row, std::size_t N>
std::string NeedsOneOf(const Row (&rows)[N]) {
    std::string text = "needs one of ";
    // A comma goes before each name but the first: "needs one of auto, skipread, hook".
    for (std::size_t i = 0; i < N; ++i) text += (i ? ", " : "") + std::string(rows[i].name);
    return text;
}

// The number must fill the whole word: "12x" stops at the x and gives false, as do "+5", an empty
// word and a value too large for an int. `value` may have changed even then, so callers must test
// the result.
bool ToInt(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Trim(const std::string& s) {
    // The \r is in the set because getline leaves it at the end of a CR LF line.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // In " key Enter\r" the first kept place is 1 and the last is 9, so 9 - 1 + 1 = 9 characters
    // remain.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Fills `action` from the words after the name; an error text when they do not fit.
std::string ReadOperands(const ActionRow& row, const std::vector<std::string>& words, const std::string& rest,
                         Action& action) {
    const std::size_t n = words.size();
    switch (row.operands) {
        case Operands::None:
            if (n != 0) return "takes nothing after it";
            return {};
        case Operands::OptionalPoint:
        case Operands::Point:
            if (n == 0 && row.operands == Operands::OptionalPoint) return {};
            // The count is tested first, so that words[0] and words[1] exist when they are read. A
            // click with a single number ends here too.
            if (n != 2 || !ToInt(words[0], action.X) || !ToInt(words[1], action.Y)) return "needs X Y in game pixels";
            action.HasPoint = true;
            return {};
        case Operands::ScreenPoint:
            if (n != 2 || !ToInt(words[0], action.X) || !ToInt(words[1], action.Y)) return "needs X Y on the screen";
            action.HasPoint = true;
            return {};
        case Operands::KeyName:
            if (n == 1) {
                for (const KeyRow& key : kKeys) {
                    if (words[0] == key.name) {
                        action.Key = key.key;
                        return {};
                    }
                }
            }
            return NeedsOneOf(kKeys);
        case Operands::Positive:
            if (n != 1 || !ToInt(words[0], action.Number) || action.Number < 1) return "needs a number from 1";
            return {};
        case Operands::NonNegative:
            if (n != 1 || !ToInt(words[0], action.Number) || action.Number < 0) return "needs milliseconds";
            return {};
        case Operands::NonZero:
            if (n != 1 || !ToInt(words[0], action.Number) || action.Number == 0)
                return "needs a number of notches, not 0";
            return {};
        case Operands::Comfort:
            if (n == 1) {
                for (const ToggleRow& t : kToggles) {
                    if (words[0] == t.name) {
                        // Stores the menu item, not the word typed: "toggle hook" leaves
                        // mnuTextHook here.
                        action.Text = t.item;
                        return {};
                    }
                }
            }
            return NeedsOneOf(kToggles);
        case Operands::Word:
            if (n != 1) return "needs one name";
            action.Text = words[0];
            return {};
        case Operands::YesNo:
            if (n != 1 || (words[0] != "yes" && words[0] != "no")) return "needs yes or no";
            action.Yes = words[0] == "yes";
            return {};
        case Operands::PadButton:
            // PadButtonNamed decides what is accepted; the list in the message is written by hand
            // and has to be kept in step with it. The play driver looks the name up again without
            // testing the result, so no unknown button may get past here.
            if (n < 1 || n > 2 || !vr::PadButtonNamed(words[0])) return std::string("needs one of ") + kPadButtonList;
            action.Text = words[0];
            if (n == 2) {
                if (words[1] != "down" && words[1] != "up") return "takes down or up after the button";
                action.Press = words[1] == "down" ? PadPress::Down : PadPress::Up;
            }
            return {};
        case Operands::Stick:
            if (n != 2 || !ToInt(words[0], action.X) || !ToInt(words[1], action.Y) || action.X < -100 ||
                action.X > 100 || action.Y < -100 || action.Y > 100)
                return "needs X Y from -100 to 100 (left and up below 0)";
            return {};
        case Operands::Rest:
            if (rest.empty()) return "needs a file name";
            action.Text = rest;
            return {};
    }
    return "cannot be read";
}

}  // namespace

// Old contents of `actions` go first. After a failure the actions of earlier lines remain in it,
// and `error` is set only then.
bool ParseActions(const std::string& text, std::vector<Action>& actions, std::string& error) {
    actions.clear();
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = Trim(raw);
        // Only a # at the start of the trimmed line makes a comment; after an action it is read as
        // an operand, so "wait 5 # pause" fails with three words.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        std::vector<std::string> operands;
        for (std::string word; words >> word;) operands.push_back(word);
        // The trimmed line begins with the name, so cutting off its length leaves the operands as
        // typed. For "shot my shot.png" `operands` holds two words and `rest` is "my shot.png".
        const std::string rest = Trim(line.substr(name.size()));

        const ActionRow* row = nullptr;
        for (const ActionRow& r : kActions) {
            if (name == r.name) row = &r;
        }
        if (!row) {
            error = "line " + std::to_string(number) + ": unknown action '" + name + "'";
            return false;
        }
        Action action{};
        action.Kind = row->kind;
        action.Line = number;
        if (const std::string problem = ReadOperands(*row, operands, rest, action); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + name + " " + problem;
            return false;
        }
        actions.push_back(action);
    }
    return true;
}

}  // namespace vrtool
