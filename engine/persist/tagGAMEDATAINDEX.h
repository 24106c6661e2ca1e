#pragma once
// One save slot as it lies in the save index (940 bytes on disk), and the
// live save point, which uses the same record.

#include "common/platform/text_field.h"

#include <cstdint>

namespace vr {

struct tagGAMEDATAINDEX {
    std::int32_t Slot = -1;  // 0..9 when used, -1 when empty
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
    char Caption[260] = {};
    char ResumeTag[65] = {};
    char AfterDialogTag[65] = {};  // only in the live save point
    char ScriptFile[260] = {};
    char FileName[260] = {};

    // The empty record: all zero except Slot -1.
    void Clear() { *this = tagGAMEDATAINDEX{}; }
};

}  // namespace vr
