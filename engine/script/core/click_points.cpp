// The rectangle click points and the arming of both kinds: "##qset",
// "##qstart", "##qend" (also the interpreter's reset) and the main window's
// mouse press and move while points are armed. The colour-keyed image is
// loaded and read by TVrScript through the virtual members.

#include "common/platform/leading_number.h"
#include "common/platform/text_field.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"

namespace vr {

void ScriptCore::SetClickPointData(const char* args) {
    const StringList tokens = CutArgs(args, 6);
    if (tokens.size() < 4) return;
    MakeClickPointDataChain(LeadingNumber(tokens[0]), LeadingNumber(tokens[1]), LeadingNumber(tokens[2]),
                            LeadingNumber(tokens[3]), tokens);
    ClickPoints.ClickPointMode = kClickPointsRects;
    debuglog::Write("セット　クリックポイントデータ");
}

void ScriptCore::MakeClickPointDataChain(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                         const StringList& tokens) {
    tagCLICKPOINTDATA& node = ClickPoints.ClickPointChain.emplace_back();
    node.Area = ClickArea{left, top, right, bottom};
    if (tokens.size() >= 5) SetText(node.JumpTag, tokens[4]);
    if (tokens.size() >= 6) SetText(node.PointName, tokens[5]);
}

void ScriptCore::FreeClickPointDataChain() {
    // Swapping releases the memory too, not only the nodes.
    std::vector<tagCLICKPOINTDATA>().swap(ClickPoints.ClickPointChain);
}

void ScriptCore::StartSensitiveClickPoint() {
    if (ClickPoints.ClickPointMode != kClickPointsNone) ClickPoints.ClickSensitive = true;
}

void ScriptCore::StopSensiteviClickPoint() {
    ClickPoints.ClickSensitive = false;
    ClickPoints.ClickPointMode = kClickPointsNone;
    FreeClickPointDataChain();
    FreeClickPointImage();
}

void ScriptCore::StartClickPointCommand(const char*) { StartSensitiveClickPoint(); }

void ScriptCore::StopClickPointCommand(const char*) { StopSensiteviClickPoint(); }

const tagCLICKPOINTDATA* ScriptCore::CheckClickPointDataChain(std::int32_t x, std::int32_t y) const {
    for (const tagCLICKPOINTDATA& node : ClickPoints.ClickPointChain) {
        if (node.Area.Contains(x, y)) return &node;
    }
    return nullptr;
}

void ScriptCore::CheckMouseDownClickPoint(std::int32_t x, std::int32_t y) {
    if (ClickPoints.ClickPointMode == kClickPointsRects) {
        const tagCLICKPOINTDATA* node = CheckClickPointDataChain(x, y);
        if (node == nullptr) return;  // a miss keeps the points armed
        const std::string tag(GetText(node->JumpTag));
        ClickPoints.ClickSensitive = false;
        JumpTagName(tag.c_str());
        debuglog::WriteSjis("クリックポイント ジャンプ！！ ", tag);
    } else if (ClickPoints.ClickPointMode == kClickPointsImage) {
        const std::int32_t colour = ClickPointImageColour(x, y);
        SetFlagStatus(("F0 = " + std::to_string(colour)).c_str());
        debuglog::Write("クリックポイントイメージカラー = " + std::to_string(colour));
        // Left armed, the tick would stand still for good: the press lets
        // the script go on at NextTag, where it can branch on F0 and arm the
        // image again with "##qstart".
        ClickPoints.ClickSensitive = false;
    }
}

bool ScriptCore::CheckMouseMoveClickPoint(std::int32_t x, std::int32_t y, std::string& name) const {
    if (ClickPoints.ClickPointMode != kClickPointsRects) return false;
    const tagCLICKPOINTDATA* node = CheckClickPointDataChain(x, y);
    if (node == nullptr) return false;
    name.assign(GetText(node->PointName));
    return true;
}

}  // namespace vr
