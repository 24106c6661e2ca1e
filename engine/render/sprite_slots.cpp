// The slot operations of the sprite table.

#include "engine/render/TVrSprite.h"

#include "common/platform/case_fold.h"

#include <cstring>

namespace vr {

// A new table starts in the state Clear leaves: every slot free and the image list empty.
TVrSprite::TVrSprite() { Clear(); }

// The gate for the methods that read or change one sprite by index: null for an index out of range
// or a free slot, which they turn into -1.
tagSPRITEDATA* TVrSprite::Used(std::int32_t index) {
    if (index < 0 || index >= kSpriteCount || Sprites[index].Empty) return nullptr;
    return &Sprites[index];
}

const tagSPRITEDATA* TVrSprite::Used(std::int32_t index) const {
    if (index < 0 || index >= kSpriteCount || Sprites[index].Empty) return nullptr;
    return &Sprites[index];
}

// Takes the lowest free slot and returns its index, or -1 when none is free. The sprite starts
// hidden until ChangeExist or ChangeExistAll shows it. Only the pointer to the image is stored, so
// the image must outlive its use through the slot.
std::int32_t TVrSprite::AddSprite(const char* name, std::int32_t x, std::int32_t y, const QImage* bitmap) {
    for (std::int32_t i = 0; i < kSpriteCount; ++i) {
        tagSPRITEDATA& slot = Sprites[i];
        if (!slot.Empty) continue;
        slot = tagSPRITEDATA{};
        // The slot was just zeroed and its last byte is never written, so a name cut at 260 bytes
        // still ends in a zero.
        if (name) std::strncpy(slot.Name, name, sizeof slot.Name - 1);
        slot.Exist = false;
        slot.Empty = false;
        slot.IndexListCount = 0;
        slot.X = x;
        slot.Y = y;
        slot.Width = bitmap ? bitmap->width() : 0;
        slot.Height = bitmap ? bitmap->height() : 0;
        slot.Bitmap = bitmap;
        slot.Tag = 0;
        return i;
    }
    return -1;
}

void TVrSprite::ChangeExistAll(bool exist) {
    for (auto& slot : Sprites)
        if (!slot.Empty) slot.Exist = exist;
}

std::int32_t TVrSprite::ChangeExist(std::int32_t index, bool exist) {
    tagSPRITEDATA* slot = Used(index);
    if (!slot) return -1;
    slot->Exist = exist;
    return index;
}

// A null bitmap moves the sprite and keeps its image. Width and Height stay those of the image
// given to AddSprite.
std::int32_t TVrSprite::ChangeSprite(std::int32_t index, std::int32_t x, std::int32_t y, const QImage* bitmap) {
    tagSPRITEDATA* slot = Used(index);
    if (!slot) return -1;
    slot->X = x;
    slot->Y = y;
    if (bitmap) slot->Bitmap = bitmap;
    return index;
}

// Hidden sprites are found too; of several with the same name, the one in the lowest slot wins.
std::int32_t TVrSprite::GetIndexByName(const char* name) const {
    if (!name) return -1;
    for (std::int32_t i = 0; i < kSpriteCount; ++i)
        if (!Sprites[i].Empty && sjis::EqualsNoCase(Sprites[i].Name, name)) return i;
    return -1;
}

// Adds a distance to the position, where ChangeOffset replaces it. The sum is unsigned because
// signed overflow is undefined: 2147483647 plus 1 becomes -2147483648.
std::int32_t TVrSprite::AddOffset(std::int32_t index, std::int32_t dx, std::int32_t dy) {
    tagSPRITEDATA* slot = Used(index);
    if (!slot) return -1;
    // Wraps like the 32-bit registers the positions were kept in.
    slot->X = static_cast<std::int32_t>(static_cast<std::uint32_t>(slot->X) + static_cast<std::uint32_t>(dx));
    slot->Y = static_cast<std::int32_t>(static_cast<std::uint32_t>(slot->Y) + static_cast<std::uint32_t>(dy));
    return index;
}

std::int32_t TVrSprite::ChangeOffset(std::int32_t index, std::int32_t x, std::int32_t y) {
    tagSPRITEDATA* slot = Used(index);
    if (!slot) return -1;
    slot->X = x;
    slot->Y = y;
    return index;
}

std::int32_t TVrSprite::GetTag(std::int32_t index) const {
    const tagSPRITEDATA* slot = Used(index);
    return slot ? slot->Tag : -1;
}

std::int32_t TVrSprite::SetTag(std::int32_t index, std::int32_t value) {
    tagSPRITEDATA* slot = Used(index);
    if (!slot) return -1;
    slot->Tag = value;
    return index;
}

std::int32_t TVrSprite::GetIndexListCount(std::int32_t index) const {
    const tagSPRITEDATA* slot = Used(index);
    return slot ? slot->IndexListCount : -1;
}

std::int32_t TVrSprite::SetIndexListCount(std::int32_t index, std::int32_t value) {
    tagSPRITEDATA* slot = Used(index);
    if (!slot) return -1;
    slot->IndexListCount = value;
    return index;
}

// Checks the range only, so it also hands out free slots; the caller has to look at Empty.
tagSPRITEDATA* TVrSprite::GetPointer(std::int32_t index) {
    if (index < 0 || index >= kSpriteCount) return nullptr;
    return &Sprites[index];
}

// Bitmaps are not owned, so their pointers are dropped without deleting anything. The background
// colour setting stays as it was.
void TVrSprite::Clear() {
    for (auto& slot : Sprites) slot = tagSPRITEDATA{};
    ImageList.Clear();
}

void TVrSprite::SetBkColor(std::uint32_t color) {
    BkColor = color;
    UseBkColor = true;
}

void TVrSprite::UnSetBkColor() { UseBkColor = false; }

}  // namespace vr
