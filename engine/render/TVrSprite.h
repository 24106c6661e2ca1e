#pragma once
// TVrSprite: the compositor. It keeps the sprites of the scene in a table of
// 128 slots, turns them into an image list of equal cells (MakeList) and
// draws the visible ones in slot order; it also holds the colour-key blit,
// the raw pixel operations, the screen transitions and the text attribute
// records.
//
// Bitmaps are surfaces (engine/images/surface.h); colours are game colours
// (0x00BBGGRR). Slot operations take slot indices 0..127 (the script's
// sprite n is slot n - 1) and refuse, with -1 and no change, an index
// outside 0..127 or a free slot.

#include "engine/render/masked_image_list.h"
#include "engine/render/rect.h"
#include "engine/render/sprite_draw_cache.h"
#include "engine/render/tagDRAWTEXTINFO.h"
#include "engine/render/tagSPRITEDATA.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vr {

class Presenter;

class TVrSprite {
public:
    static constexpr std::int32_t kSpriteCount = 128;
    static constexpr std::int32_t kDrawTextInfoSize = 15;

    TVrSprite();
    TVrSprite(const TVrSprite&) = delete;
    TVrSprite& operator=(const TVrSprite&) = delete;

    // --- slots (sprite_slots.cpp) ---

    // Takes the lowest free slot for a hidden sprite at (x, y); the name is
    // cut to 260 bytes, `bitmap` is only referenced until MakeList. -1 when
    // every slot is used.
    std::int32_t AddSprite(const char* name, std::int32_t x, std::int32_t y, const QImage* bitmap);
    void ChangeExistAll(bool exist);
    std::int32_t ChangeExist(std::int32_t index, bool exist);
    // Moves the sprite; a bitmap replaces the source (the list is not rebuilt).
    std::int32_t ChangeSprite(std::int32_t index, std::int32_t x, std::int32_t y, const QImage* bitmap);
    // The lowest used slot named `name`, ASCII letter case ignored.
    std::int32_t GetIndexByName(const char* name) const;
    std::int32_t AddOffset(std::int32_t index, std::int32_t dx, std::int32_t dy);
    std::int32_t ChangeOffset(std::int32_t index, std::int32_t x, std::int32_t y);
    std::int32_t GetTag(std::int32_t index) const;
    std::int32_t SetTag(std::int32_t index, std::int32_t value);
    std::int32_t GetIndexListCount(std::int32_t index) const;
    std::int32_t SetIndexListCount(std::int32_t index, std::int32_t value);
    // The record of slot `index`, used or free; nullptr outside 0..127.
    tagSPRITEDATA* GetPointer(std::int32_t index);
    // Frees every slot and empties the image list.
    void Clear();
    void SetBkColor(std::uint32_t color);
    void UnSetBkColor();

    // --- the image list and drawing (sprite_list.cpp) ---

    // Builds one cell per used slot, all of the largest sprite's size; the
    // area of a cell outside its image is transparent.
    void MakeList();
    // Draws every visible sprite, slot 0 first, so higher slots lie on top.
    // A scene drawn again unchanged is copied from what an earlier Draw
    // kept (sprite_draw_cache.h); the picture is the same either way.
    void Draw(QImage& bitmap) const;
    bool DrawWouldCopy() const { return drawCache_.Kept(); }
    // Draws one sprite when it is used and visible.
    void DrawSprite(QImage& bitmap, std::int32_t index) const;

    // --- pixel operations (pixel_ops.cpp) ---

    static void FillBitmap(QImage& bitmap, std::uint32_t color);
    // Copies `source` onto `destination` at (x, y), leaving out every pixel
    // of colour `key`.
    static void DrawMaskedImage(std::int32_t x, std::int32_t y, QImage& destination, const QImage& source,
                                std::uint32_t key);
    // Blends the overlay's bytes 50 % into the target as 24-bit bottom-up
    // arrays, the overlay's top row on target row offset + 1. The canvas
    // plays no part here.
    static void DrawHalfToneImage(std::int32_t offset, Presenter* canvas, QImage& target, const QImage& overlay);

    // --- transitions (transitions.cpp, blinds.cpp). Frames go to `canvas`
    //     through Flush; a null canvas shows nothing. ---

    // The working size of two images; an empty one is sized like the other
    // and filled white.
    static void CheckFXSize(std::int32_t& w, std::int32_t& h, QImage& current, QImage& next);
    // Cross-blend in steps + 1 frames (steps clamped to 1..255); `current`
    // ends equal to `next` over the working size.
    void Blend(const Rect& rect, Presenter* canvas, QImage& current, QImage& next, std::int32_t steps);
    // Random pixel dissolve in `count` rounds (at least 10, at most one per
    // pixel) and a last frame with the remainder.
    void Dissolve(const Rect& rect, Presenter* canvas, QImage& current, QImage& next, std::int32_t count);
    // Replaces the canvas pixel by pixel, 73 pixels apart; one frame per
    // image row's worth of pixels.
    void CrossFade(Presenter* canvas, const QImage& next);
    // Two-row stripes of `next`: the even ones top down, then the odd ones
    // bottom up, one frame and a 1 ms pause each.
    void HBlind(Presenter* canvas, const QImage& next);
    // The same with two-column stripes, left to right, then right to left.
    void VBlind(Presenter* canvas, const QImage& next);
    // Darkens `image` on the canvas by `speed` per channel and frame, in
    // 256 / speed frames; `image` is not changed. Speed 0 shows nothing.
    void FadeoutScreen(std::uint8_t speed, Presenter* canvas, const QImage& image);
    // The screen commands' entry points: the effect, then `next` drawn onto
    // `current` at (0, 0).
    void FadeSprite(const Rect& rect, Presenter* canvas, QImage& current, const QImage& next, std::int32_t steps);
    void DissolveSprite(const Rect& rect, Presenter* canvas, QImage& current, const QImage& next, std::int32_t count);
    void HBlindSprite(const Rect& rect, Presenter* canvas, QImage& current, const QImage& next);
    void VBlindSprite(const Rect& rect, Presenter* canvas, QImage& current, const QImage& next);

    // --- text attribute records (text_attributes.cpp) and text drawing
    //     (text_drawing.cpp). A record index is accepted up to
    //     DrawTextInfoCount (the undefined record after the last one). ---

    // colour = FontColorTable[id]; a number outside 0..17 gives 0, as if
    // no colour had been given.
    std::uint32_t SetFontColorByID(std::int32_t id, std::uint32_t& color) const;
    // Appends `record` with the defaults for an empty face, size 0 and
    // colour 0; once 14 records are defined further ones are ignored.
    void SetDrawTextAttribute(const tagDRAWTEXTINFO& record);
    void FreeDrawTextAttribute();
    // Measures `text` (Shift_JIS; a line break adds a line) in record
    // `index`'s font at its (Left, Top) and keeps the result as TextRect.
    // An index outside the table gives an empty rectangle.
    void SetDrawTextRect(std::int32_t index, const std::string& text, Rect& rect);
    // TextRect of the record; false above DrawTextInfoCount.
    bool GetDrawTextRect(std::int32_t index, Rect& rect) const;
    void SetDrawTextRectOffset(std::int32_t index, std::int32_t dx, std::int32_t dy);
    // Draws `text` into `rect` of `target` with DT_ `format` flags
    // (text_format.h), in SelectColor when `highlighted` is `index`; an
    // index above the count draws with record 0. A background restores the
    // area first.
    void DrawTextToSurface(const Rect& rect, std::int32_t index, std::int32_t highlighted, std::uint32_t format,
                           const std::string& text, const QImage* background, QImage& target);
    // The record a line drawn with `index` takes its font and colours from:
    // the record itself when defined, else record 0.
    const tagDRAWTEXTINFO& DrawingRecord(std::int32_t index) const {
        const tagDRAWTEXTINFO* record = DefinedTextRecord(index);
        return record != nullptr ? *record : DrawTextInfo[0];
    }
    // The same for text that is not the game's own (a translation): already
    // Unicode, drawn with `font` in place of the record's.
    void SetDrawTextRect(std::int32_t index, const QString& text, const QFont& font, Rect& rect);
    void DrawTextToSurface(const Rect& rect, std::int32_t index, std::int32_t highlighted, std::uint32_t format,
                           const QString& text, const QFont& font, const QImage* background, QImage& target);

    tagSPRITEDATA Sprites[kSpriteCount];
    MaskedImageList ImageList;
    std::uint32_t BkColor = 0;
    // (start, end) of each blind stripe; filled and freed within one blind.
    std::vector<std::pair<std::int32_t, std::int32_t>> BlindTable;
    tagDRAWTEXTINFO DrawTextInfo[kDrawTextInfoSize];
    bool UseBkColor = false;
    std::int32_t DrawTextInfoCount = 0;
    // Text is drawn anti-aliased straight onto the target instead of through
    // a key colour (whose trace the games show at glyph edges). Off.
    bool DrawTextDirect = false;

private:
    // Drawing changes no sprite; what it keeps is only for drawing faster.
    mutable SpriteDrawCache drawCache_;
    // Record `index` when it is accepted (0..DrawTextInfoCount), or nullptr.
    tagDRAWTEXTINFO* DefinedTextRecord(std::int32_t index);
    const tagDRAWTEXTINFO* DefinedTextRecord(std::int32_t index) const;
    // The record of a used slot, or nullptr.
    tagSPRITEDATA* Used(std::int32_t index);
    const tagSPRITEDATA* Used(std::int32_t index) const;
};

// The text attribute record a "CharSet" value of SYSCFG describes: face;
// size; bold; italic; colour number; highlight colour number; left; top.
// Empty or missing fields keep the record's defaults.
tagDRAWTEXTINFO ParseTextAttribute(const TVrSprite& sprite, const char* value);

}  // namespace vr
