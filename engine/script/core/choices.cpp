// Choice commands: the show/hide marks, the choice request, the choice
// window position, and turning a pick or a time-out into the next section.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/tick_deadline.h"

#include <algorithm>
#include <strings.h>

namespace vr {

namespace {

constexpr std::int32_t kDefaultChoiceSeconds = 5;

struct PositionName {
    const char* Name;
    std::int32_t Code;
};

constexpr PositionName kHorizontalPositions[] = {
    {"Left", kSelectPosLeft}, {"Center", kSelectPosCenter}, {"Right", kSelectPosRight}};
constexpr PositionName kVerticalPositions[] = {
    {"Top", kSelectPosTop}, {"Center", kSelectPosCenter}, {"Bottom", kSelectPosBottom}};

// A position token: a name or a pixel coordinate counts one token; anything
// else, and a missing token, centres the window on that axis.
template <std::size_t N>
std::int32_t ReadPosition(const PositionName (&names)[N], const char* text, std::int32_t& counter) {
    if (text == nullptr) return kSelectPosCenter;
    for (const PositionName& name : names) {
        if (strcasecmp(text, name.Name) == 0) {
            ++counter;
            return name.Code;
        }
    }
    std::int32_t coordinate = 0;
    if (!TryStrToInt(text, coordinate)) return kSelectPosCenter;
    ++counter;
    return coordinate;
}

}  // namespace

void ScriptCore::InitSelectShowList() {
    std::fill(std::begin(Choices.SelectShowList), std::end(Choices.SelectShowList), std::uint8_t{1});
    Choices.SelectShowCount = 0;
}

void ScriptCore::SelectShowList(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    const std::string value = tokens[0];
    const bool shown = GetFlagValue(value) != 0;
    // There are marks for ten choices only; further lines change nothing.
    if (Choices.SelectShowCount < 0 || Choices.SelectShowCount >= kChoicePositions) {
        debuglog::WriteSjis("選択肢の表示指定が10個を超えたので無視します：show_sel ", value);
        return;
    }
    Choices.SelectShowList[Choices.SelectShowCount] = shown ? 1 : 0;
    ++Choices.SelectShowCount;
}

void ScriptCore::SelectExec(bool timed, bool systemWindow, const char* args) {
    Choices.SelectList.clear();
    Choices.SelectDeadline = 0;
    const StringList tokens = CutArgs(args, 1);
    const auto count = static_cast<std::int32_t>(tokens.size());
    Choices.SelectMode = timed ? kSelectTimed : systemWindow ? kSelectWindow : kSelectPanel;

    std::int32_t first = 0;  // the first choice token
    if (Choices.SelectMode == kSelectTimed && count > 0) {
        // [seconds] [default]: the token after the time is always the default.
        std::int32_t seconds = kDefaultChoiceSeconds;
        first = 1;
        if (!TryStrToInt(tokens[0], seconds)) first = 0;
        Choices.SelectDeadline = DeadlineAfter(Clock().Now(), std::int64_t{seconds} * 1000);
        if (first < count) {
            const std::string& token = tokens[static_cast<std::size_t>(first)];
            ++first;
            std::int32_t number = 0;
            if (TryStrToInt(token, number)) {
                Choices.SelectDefault = number <= 0 ? 0 : number - 1;
            } else {
                Choices.SelectDefault = -1;
                Choices.SelectTimeoutTag = token;
            }
        }
    } else if (Choices.SelectMode == kSelectWindow) {
        SetSelectPos(first, count > 0 ? tokens[0].c_str() : nullptr, count > 1 ? tokens[1].c_str() : nullptr);
    }

    // At most ten tokens are read, leading ones included.
    for (std::int32_t i = first; i < kChoicePositions && i < count && !tokens[static_cast<std::size_t>(i)].empty();
         ++i) {
        if (Choices.SelectShowList[i - first] == 1) Choices.SelectList.push_back(tokens[static_cast<std::size_t>(i)]);
    }
    if (Choices.SelectList.empty()) Choices.SelectMode = kSelectNone;
    debuglog::Write("選択肢表示");
}

void ScriptCore::SelectExecSys(const char* args) { SelectExec(false, true, args); }

void ScriptCore::SelectExecTimed(const char* args) { SelectExec(true, false, args); }

void ScriptCore::SelectExecPlain(const char* args) { SelectExec(false, false, args); }

void ScriptCore::SelectExecEx(const char*) { StartSensitiveClickPoint(); }

void ScriptCore::SetSelectPos(std::int32_t& counter, const char* horizontal, const char* vertical) {
    Choices.SelectPosX = ReadPosition(kHorizontalPositions, horizontal, counter);
    Choices.SelectPosY = ReadPosition(kVerticalPositions, vertical, counter);
}

void ScriptCore::ChoiceTaken(const std::string& tag) {
    const std::string target = tag;  // may be one of the fields cleared below
    Choices.SelectDeadline = 0;
    InitSelectShowList();
    Choices.SelectMode = kSelectNone;
    NextTag = target;
    Choices.SelectTimeoutTag.clear();
    debuglog::WriteSjis("選択肢選択(ジャンプ先タグ名) ", target);
}

bool ScriptCore::PickChoice(std::int32_t n) {
    if (n < 0 || n >= static_cast<std::int32_t>(TargetList.size())) {
        debuglog::Write("選択肢 " + std::to_string(n + 1) + " にジャンプ先がありません");
        return false;
    }
    ChoiceTaken(TargetList[static_cast<std::size_t>(n)]);
    return true;
}

bool ScriptCore::CheckSelectTimeout() {
    if (Choices.SelectMode != kSelectTimed || !TickPassed(Clock().Now(), Choices.SelectDeadline)) return false;
    if (Choices.SelectDefault == -1 && !Choices.SelectTimeoutTag.empty()) {
        ChoiceTaken(Choices.SelectTimeoutTag);
        return true;
    }
    if (TargetList.empty()) {
        // Nothing to jump to: the choice stays on offer without its timer,
        // so the time-out does not fire again on every tick.
        Choices.SelectMode = kSelectPanel;
        Choices.SelectDeadline = 0;
        debuglog::Write("時間切れの選択肢にジャンプ先がありません");
        return false;
    }
    Choices.SelectDefault =
        std::clamp<std::int32_t>(Choices.SelectDefault, 0, static_cast<std::int32_t>(TargetList.size()) - 1);
    ChoiceTaken(TargetList[static_cast<std::size_t>(Choices.SelectDefault)]);
    return true;
}

}  // namespace vr
