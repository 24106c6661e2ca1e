// The screen commands: "draw" and "out" compose the scene with an optional
// transition, "clear" fades to black and ends the scene, "flush" flashes
// white and "quake" shakes the picture. The back buffer always ends up
// holding the finished picture; frames in between go to the canvas.

#include "engine/render/blit.h"
#include "engine/render/screen_effects.h"
#include "engine/script/TVrScript.h"
#include "engine/script/commands/screen_args.h"
#include "engine/script/core/integer_literal.h"

#include <algorithm>

namespace vr {

namespace {

constexpr std::int32_t kClearSpeed = 3;
constexpr std::int32_t kMaxClearSpeed = 8;
// "flush" blocks the whole program; a longer flash than a minute is taken as
// a slip of the pen rather than a wish to freeze the game.
constexpr std::int32_t kMaxFlushTenths = 600;

// The digits the text starts with, as a number (0 when there are none).
std::int32_t LeadingInteger(const char* text) {
    std::int64_t value = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text)
        value = std::min<std::int64_t>(value * 10 + (*text - '0'), INT32_MAX);
    return static_cast<std::int32_t>(value);
}

bool IsTransition(std::int32_t effect) { return effect >= kEffectBlend && effect <= kEffectVBlind; }

// The sprites drawn into `back` at once (over `background` first, when
// given), or onto `scratch` and shown through transition `effect`.
void ComposeScene(TVrSprite& sprite, const Rect& screen, Presenter* canvas, QImage* back, std::int32_t effect,
                  QImage& scratch, const QImage* background) {
    if (!back) return;
    if (effect == kEffectNone) {
        if (background) CopyImage(*back, 0, 0, *background);
        sprite.Draw(*back);
    } else if (IsTransition(effect)) {
        sprite.Draw(scratch);
        RunTransition(sprite, effect, screen, canvas, *back, scratch);
    }
}

}  // namespace

void TVrScript::LoadSpriteCommand(const char* args) { LoadSprite(args); }

void TVrScript::LoadSpriteSetCommand(const char* args) { LoadSpriteSet(args); }

void TVrScript::DrawCommand(Presenter* canvas, QImage* back, const char* args) {
    DrawScreen(canvas, back, args);
    ScreenDirty = true;
}

void TVrScript::OutCommand(Presenter* canvas, QImage* back, const char* args) {
    OutScreen(canvas, back, args);
    ScreenDirty = true;
}

void TVrScript::ClearCommand(Presenter* canvas, QImage* back, const char* args) {
    ClearScreen(canvas, back, args);
    ScreenDirty = true;
}

void TVrScript::DrawScreen(Presenter* canvas, QImage* back, const char* args) {
    const std::string text = args ? args : "";
    const DrawArgs draw = ParseDrawArgs(text, CutArgs(text.c_str(), 1));
    if (back) MakeSurface(*back);
    const std::int32_t effect = Render.SkipMode ? kEffectNone : draw.Effect;
    // The new picture of a transition is built on a copy of the background
    // (none without a back buffer: nothing is drawn then).
    QImage scratch;
    if (back && effect != kEffectNone) scratch = Render.BgBitmap.copy();
    if (draw.Background && effect == kEffectNone) DrawBackground(back, text.c_str());

    Sprite.ChangeExistAll(false);
    for (const SpriteStep& step : draw.Steps) {
        if (step.What == SpriteStep::kShow) {
            Sprite.ChangeExist(step.Slot, true);
        } else {
            Sprite.ChangeOffset(step.Slot, step.X, step.Y);
        }
    }
    if (draw.ImageNames) {
        LoadSprite(draw.ImageNames->c_str());
        Sprite.ChangeExistAll(true);
    } else if (draw.ShowAll) {
        Sprite.ChangeExistAll(true);
    }

    ComposeScene(Sprite, Render.ScreenRect, canvas, back, effect, scratch, nullptr);
}

void TVrScript::OutScreen(Presenter* canvas, QImage* back, const char* args) {
    const std::string text = args ? args : "";
    const OutArgs out = ParseOutArgs(text, CutArgs(text.c_str(), 1));
    if (back) MakeSurface(*back);
    const std::int32_t effect = Render.SkipMode ? kEffectNone : out.Effect;
    QImage scratch;
    if (back && effect != kEffectNone) scratch = Render.BgBitmap.copy();

    switch (out.What) {
        case OutArgs::kBackground:
            TVrSprite::FillBitmap(Render.BgBitmap, out.White ? 0xFFFFFFu : 0u);
            if (back && effect != kEffectNone) scratch = Render.BgBitmap.copy();
            break;
        case OutArgs::kSprites:
            for (std::int32_t slot : out.Hidden) Sprite.ChangeExist(slot, false);
            if (out.EraseNames) EraseSprite(out.EraseNames->c_str());
            break;
        case OutArgs::kAllSprites: Sprite.ChangeExistAll(false); break;
    }

    ComposeScene(Sprite, Render.ScreenRect, canvas, back, effect, scratch, &Render.BgBitmap);
}

void TVrScript::ClearScreen(Presenter* canvas, QImage* back, const char* args) {
    std::int32_t speed = kClearSpeed;
    if (args) {
        const StringList tokens = CutArgs(args, 1);
        std::int32_t value = 0;
        if (!tokens.empty() && TryStrToInt(tokens[0], value) && value >= 1 && value <= kMaxClearSpeed) speed = value;
    }
    FadeToBlack(Sprite, static_cast<std::uint8_t>(speed), Render.SkipMode, Render.ScreenRect, canvas, back,
                Render.BgBitmap);
}

void TVrScript::FlushScreen(Presenter* canvas, QImage* back, const char* args) {
    const StringList tokens = CutArgs(args, 1);
    const std::int32_t tenths = tokens.empty() ? 0 : StrToInt(tokens[0]);
    FlashWhite(canvas, back, std::clamp(tenths, 0, kMaxFlushTenths));
}

void TVrScript::QuakeScreen(Presenter* canvas, QImage* back, const char* args) {
    const std::int32_t mode = LeadingInteger(args);
    if (!back) return;
    Quake(canvas, *back, mode, [this](std::int32_t low, std::int32_t modulus) { return GetRandVal(low, modulus); });
}

}  // namespace vr
