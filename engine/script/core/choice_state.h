#pragma once
// A pending choice and the show/hide marks that the "show_sel" lines set for
// the next one.

#include "common/platform/string_list.h"

#include <cstdint>
#include <string>

namespace vr {

inline constexpr int kChoicePositions = 10;

// SelectMode.
inline constexpr std::int32_t kSelectNone = 0;
inline constexpr std::int32_t kSelectPanel = 1;   // "select"
inline constexpr std::int32_t kSelectTimed = 2;   // "select_t": in the panel, with a time-out
inline constexpr std::int32_t kSelectWindow = 3;  // "sys_sel": the choice window

// SelectPosX / SelectPosY codes of the choice window.
inline constexpr std::int32_t kSelectPosCenter = 999;
inline constexpr std::int32_t kSelectPosLeft = 1000;
inline constexpr std::int32_t kSelectPosRight = 1001;
inline constexpr std::int32_t kSelectPosTop = 1002;
inline constexpr std::int32_t kSelectPosBottom = 1003;

struct ChoiceState {
    std::int32_t SelectMode = kSelectNone;
    StringList SelectList;  // captions of the visible choices, in order
    // Per choice position: 1 offered, 0 hidden.
    std::uint8_t SelectShowList[kChoicePositions] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t SelectShowCount = 0;  // position the next "show_sel" marks
    std::int32_t SelectPosX = 0;       // choice window position (codes above or pixels)
    std::int32_t SelectPosY = 0;
    std::uint32_t SelectDeadline = 0;  // timed choice: tick count of the time-out, 0 none
    std::int32_t SelectDefault = 0;    // timed choice: TargetList index taken, -1 SelectTimeoutTag
    std::string SelectTimeoutTag;
};

}  // namespace vr
