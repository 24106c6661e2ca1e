#pragma once
// One slot of the sprite table.

#include <QImage>

#include <cstdint>

namespace vr {

struct tagSPRITEDATA {
    char Name[261] = {};              // the name the sprite was loaded under, at most 260 bytes
    bool Exist = false;               // visible: drawn by Draw
    bool Empty = true;                // the slot is free; the other fields mean nothing then
    std::int32_t IndexListCount = 0;  // the sprite's cell in the image list (set by MakeList)
    std::int32_t X = 0;               // where the cell's top-left corner is drawn
    std::int32_t Y = 0;
    std::int32_t Width = 0;  // size of the source image when it was added
    std::int32_t Height = 0;
    const QImage* Bitmap = nullptr;  // the source image, not owned; only until MakeList
    std::int32_t Tag = 0;            // free for callers
};

}  // namespace vr
