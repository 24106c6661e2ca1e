#pragma once
// One text attribute record: how a line of text is drawn and where the last
// line drawn with it lies. TVrSprite keeps fifteen of them.

#include "engine/render/rect.h"

#include <cstdint>

namespace vr {

struct tagDRAWTEXTINFO {
    char FontName[260] = {};    // face name, Shift_JIS
    std::int32_t FontSize = 0;  // points
    std::uint8_t Bold = 0;
    std::uint8_t Italic = 0;
    std::uint32_t Color = 0;        // 0x00BBGGRR
    std::uint32_t SelectColor = 0;  // colour of a highlighted line
    std::int32_t Left = 0;          // top-left corner of the text on its surface
    std::int32_t Top = 0;
    Rect TextRect;  // where the last text drawn with this record lies
};

}  // namespace vr
