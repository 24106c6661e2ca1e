// The window family's battle commands. They only record requests; the main
// window carries them out in the same timer tick: the time window, the HP
// gauge and the target animation.

#include "common/platform/sjis.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/script_core.h"

namespace vr {

namespace {

// `token` as a number when it is one, else `fallback`.
std::int32_t NumberOr(const std::string& token, std::int32_t fallback) {
    std::int32_t value = fallback;
    return TryStrToInt(token, value) ? value : fallback;
}

}  // namespace

void ScriptCore::ShowTimeWnd(const char* args) {
    const StringList tokens = CutArgs(args, 2);
    Requests.TimeWndRequest = tokens.empty() ? kTimeWndShow : NumberOr(tokens[0], kTimeWndShow);
    Requests.TimeWndValue = kNoValue;
    if (tokens.size() >= 2) Requests.TimeWndValue = NumberOr(tokens[1], kTimeWndDefaultSeconds);
}

void ScriptCore::ShowHPGage(const char* args) {
    const StringList tokens = CutArgs(args, 2);
    // The value may name a flag, so the gauge can follow it; a value that
    // does not convert ends the tick before any request is made.
    const std::int32_t value = tokens.size() >= 2 ? GetFlagValue(tokens[1]) : kNoValue;
    Requests.HPGageRequest = tokens.empty() ? kHPGageRaise : NumberOr(tokens[0], kHPGageRaise);
    Requests.HPGageValue = value;
}

void ScriptCore::SetTargetData(const char* args) {
    const StringList tokens = CutArgs(args, 3);
    Requests.TargetRequest = tokens.empty() ? kTargetNewList : NumberOr(tokens[0], kTargetNewList);
    if (Requests.TargetRequest == kTargetNewList) Requests.TargetCount = 0;
    if (Requests.TargetCount >= kTargetSlots) {
        // The list keeps its points and the animation still runs over them.
        Warn("target list full (" + std::to_string(kTargetSlots) + " points): \"@@target " +
             sjis::ToUtf8(args ? args : "") + "\" adds none");
        return;
    }
    TargetPoint& point = Requests.TargetPos[static_cast<std::size_t>(Requests.TargetCount)];
    point.x = tokens.size() >= 2 ? NumberOr(tokens[1], 0) : 0;
    point.y = tokens.size() >= 3 ? NumberOr(tokens[2], 0) : 0;
    ++Requests.TargetCount;
}

}  // namespace vr
