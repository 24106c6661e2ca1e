// "animstart" flips through a range of sprites, one per tick; "scroll" moves
// a screen-sized window over a large sprite picture, one step per tick. Both
// draw into the back buffer and leave it to the main window to present.

#include "engine/render/animation.h"
#include "engine/render/blit.h"
#include "engine/script/TVrScript.h"
#include "engine/script/commands/command_args.h"
#include "engine/script/core/integer_literal.h"

namespace vr {

namespace {

// n - 1 for a sprite number n, kept inside 32 bits.
std::int32_t SlotOf(std::int32_t number) { return number == INT32_MIN ? INT32_MIN : number - 1; }

// Token `n`, or an empty text (which does not convert) when there is none.
std::string TokenAt(const StringList& tokens, std::size_t n) { return n < tokens.size() ? tokens[n] : std::string(); }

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
    const StringList tokens = CutArgs(args, 2);
    // A missing number is a conversion error, as a wrong one is.
    Render.AnimFirst = SlotOf(StrToInt(TokenAt(tokens, 0)));
    Render.AnimLast = SlotOf(StrToInt(TokenAt(tokens, 1)));
    Render.AnimOnce = !(tokens.size() > 2 && SameWord(tokens[2], "loop"));
    Render.AnimFrame = Render.AnimFirst;
    ShowAnimationFrame(Sprite, Render);
    if (back) Sprite.Draw(*back);
    ScreenDirty = true;
}

void TVrScript::AnimExec(QImage* backBuffer) {
    if (!NextAnimationFrame(Render)) AnimActive = false;
    ShowAnimationFrame(Sprite, Render);
    if (backBuffer) Sprite.Draw(*backBuffer);
    ScreenDirty = true;
}

void TVrScript::GetScrollData(QImage* back, const char* args) {
    const StringList tokens = CutArgs(args, 3);
    Render.ScrollSprite = SlotOf(StrToInt(TokenAt(tokens, 0)));
    Sprite.ChangeExistAll(false);
    if (tokens.size() > 1) {
        const std::uint8_t direction = SameWord(tokens[1], "up")     ? kScrollUp
                                       : SameWord(tokens[1], "down") ? kScrollDown
                                                                     : 0xFF;
        PlaceScrollWindow(Render, Sprite, direction, back ? back->width() : 0, back ? back->height() : 0);
    }
    Render.ScrollStep = StrToInt(TokenAt(tokens, 2));
    if (back) {
        MakeSurface(*back);
        DrawScrollWindow(Sprite, Render, *back);
    }
    ScreenDirty = true;
}

void TVrScript::ScrollExec(Presenter*, QImage* backBuffer) {
    if (!NextScrollStep(Render, backBuffer ? backBuffer->height() : 0)) ScrollActive = false;
    if (backBuffer) {
        MakeSurface(*backBuffer);
        DrawScrollWindow(Sprite, Render, *backBuffer);
    }
    ScreenDirty = true;
}

void TVrScript::DrawMaskImage(std::int32_t x, std::int32_t y, QImage& destination, const QImage& source,
                              std::uint32_t key) {
    TVrSprite::DrawMaskedImage(x, y, destination, source, key);
}

}  // namespace vr
