// "animstart" flips through a range of sprites, one per tick; "scroll" moves
// a screen-sized window over a large sprite picture, one step per tick. Both
// draw into the back buffer and leave it to the main window to present.

#include "engine/render/blit.h"
#include "engine/render/command_args.h"
#include "engine/script/TVrScript.h"
#include "engine/script/integer_literal.h"

#include <algorithm>

namespace vr {

namespace {

// n - 1 for a sprite number n, kept inside 32 bits.
std::int32_t SlotOf(std::int32_t number) { return number == INT32_MIN ? INT32_MIN : number - 1; }

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Shows only `frame` of the slots first..last (slots outside the table are
// refused by the sprite list anyway, so only the table's part is visited).
void ShowFrame(TVrSprite& sprite, std::int32_t first, std::int32_t last, std::int32_t frame) {
    const std::int32_t from = std::max(first, 0);
    const std::int32_t to = std::min(last, TVrSprite::kSpriteCount - 1);
    for (std::int32_t i = from; i <= to; ++i) sprite.ChangeExist(i, false);
    sprite.ChangeExist(frame, true);
}

}  // namespace

void TVrScript::StartAnimation(Presenter*, QImage* back, const char* args) {
    AnimActive = true;
    ScreenDirty = true;
    GetAnimData(back, args);
}

void TVrScript::StartScroll(Presenter*, QImage* back, const char* args) {
    ScrollActive = true;
    ScreenDirty = true;
    GetScrollData(back, args);
}

void TVrScript::GetAnimData(QImage* back, const char* args) {
    System.DivideArgs(kArgDelims, args ? args : "", Args, 2);
    const StringList tokens = Args;
    // A missing number is a conversion error, as a wrong one is.
    Render.AnimFirst = SlotOf(StrToInt(tokens.size() > 0 ? tokens[0] : std::string()));
    Render.AnimLast = SlotOf(StrToInt(tokens.size() > 1 ? tokens[1] : std::string()));
    Render.AnimOnce = !(tokens.size() > 2 && SameWord(tokens[2], "loop"));
    Render.AnimFrame = Render.AnimFirst;
    ShowFrame(Sprite, Render.AnimFirst, Render.AnimLast, Render.AnimFrame);
    if (back) Sprite.Draw(*back);
    ScreenDirty = true;
}

void TVrScript::AnimExec(QImage* backBuffer) {
    if (Render.AnimFrame < Render.AnimLast) {
        ++Render.AnimFrame;
    } else if (Render.AnimOnce) {
        AnimActive = false;
    } else {
        Render.AnimFrame = Render.AnimFirst;
    }
    ShowFrame(Sprite, Render.AnimFirst, Render.AnimLast, Render.AnimFrame);
    if (backBuffer) Sprite.Draw(*backBuffer);
    ScreenDirty = true;
}

namespace {

// The window at (x, y) of the sprite's cell onto the whole back buffer; what
// lies outside the picture, and its transparent pixels, show black.
void CopyScrollWindow(const TVrSprite& sprite, std::int32_t slot, std::int32_t x, std::int32_t y, QImage& back) {
    const tagSPRITEDATA* record = slot >= 0 && slot < TVrSprite::kSpriteCount ? &sprite.Sprites[slot] : nullptr;
    const int cell = record && !record->Empty ? record->IndexListCount : -1;
    const QImage picture = sprite.ImageList.GetBitmap(cell);
    back.fill(0xFF000000u);
    CopyRect(back, 0, 0, picture, x, y, back.width(), back.height());
}

}  // namespace

void TVrScript::GetScrollData(QImage* back, const char* args) {
    System.DivideArgs(kArgDelims, args ? args : "", Args, 3);
    const StringList tokens = Args;
    Render.ScrollSprite = SlotOf(StrToInt(tokens.size() > 0 ? tokens[0] : std::string()));
    Sprite.ChangeExistAll(false);

    const std::int64_t cw = Sprite.ImageList.Width();
    const std::int64_t ch = Sprite.ImageList.Height();
    const std::int64_t w = back ? back->width() : 0;
    const std::int64_t h = back ? back->height() : 0;
    if (tokens.size() > 1 && SameWord(tokens[1], "up")) {
        Render.ScrollDir = 0;
        Render.ScrollX = Clamp32((cw - w) / 2);
        Render.ScrollY = Clamp32(ch - h);
    } else if (tokens.size() > 1 && SameWord(tokens[1], "down")) {
        Render.ScrollDir = 1;
        Render.ScrollX = Clamp32((cw - w) / 2);
        Render.ScrollY = 0;
    }
    Render.ScrollStep = StrToInt(tokens.size() > 2 ? tokens[2] : std::string());

    if (back) {
        MakeSurface(*back);
        CopyScrollWindow(Sprite, Render.ScrollSprite, Render.ScrollX, Render.ScrollY, *back);
    }
    ScreenDirty = true;
}

void TVrScript::ScrollExec(Presenter*, QImage* backBuffer) {
    const std::int64_t height = backBuffer ? backBuffer->height() : 0;
    if (Render.ScrollDir == 0) {
        const std::int64_t y = std::int64_t{Render.ScrollY} - Render.ScrollStep;
        if (y < 1) {
            Render.ScrollY = 0;
            ScrollActive = false;
        } else {
            Render.ScrollY = Clamp32(y);
        }
    } else {
        const std::int64_t y = std::int64_t{Render.ScrollY} + Render.ScrollStep;
        if (y < height) {
            Render.ScrollY = Clamp32(y);
        } else {
            Render.ScrollY = Clamp32(height);
            ScrollActive = false;
        }
    }
    if (backBuffer) {
        MakeSurface(*backBuffer);
        CopyScrollWindow(Sprite, Render.ScrollSprite, Render.ScrollX, Render.ScrollY, *backBuffer);
    }
    ScreenDirty = true;
}

void TVrScript::DrawMaskImage(std::int32_t x, std::int32_t y, QImage& destination, const QImage& source,
                              std::uint32_t key) {
    TVrSprite::DrawMaskedImage(x, y, destination, source, key);
}

}  // namespace vr
