// The screen commands: "draw" and "out" compose the scene with an optional
// transition, "clear" fades to black and ends the scene, "flush" flashes
// white and "quake" shakes the picture. The back buffer always ends up
// holding the finished picture; frames in between go to the canvas.

#include "engine/render/blit.h"
#include "engine/render/command_args.h"
#include "engine/render/presenter.h"
#include "engine/script/TVrScript.h"
#include "engine/script/integer_literal.h"

#include <algorithm>

namespace vr {

namespace {

constexpr std::int32_t kBlendSteps = 10;
constexpr std::int32_t kDissolveRounds = 10;
constexpr std::int32_t kClearSpeed = 3;
constexpr std::int32_t kMaxClearSpeed = 8;
constexpr std::int32_t kQuakeFrames = 10;
// "flush" blocks the whole program; a longer flash than a minute is taken as
// a slip of the pen rather than a wish to freeze the game.
constexpr std::int32_t kMaxFlushTenths = 600;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Where the text continues after its first `count` tokens, taking each token
// and the one delimiter after it.
const char* AfterTokens(const std::string& text, const StringList& tokens, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count && i < tokens.size(); ++i) offset += tokens[i].size() + 1;
    return text.c_str() + std::min(offset, text.size());
}

// The digits the text starts with, as a number (0 when there are none).
std::int32_t LeadingInteger(const char* text) {
    std::int64_t value = 0;
    for (; text && *text >= '0' && *text <= '9'; ++text) value = std::min<std::int64_t>(value * 10 + (*text - '0'), INT32_MAX);
    return static_cast<std::int32_t>(value);
}

void Show(Presenter* canvas, const QImage& picture) {
    if (!canvas) return;
    CopyImage(canvas->Canvas(), 0, 0, picture);
    canvas->Flush();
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

namespace {

// Effects 1 to 4 from `back` to `next`; false for any other number.
bool RunTransition(TVrSprite& sprite, std::int32_t effect, const Rect& rect, Presenter* canvas, QImage& back,
                   const QImage& next) {
    switch (effect) {
        case 1: sprite.FadeSprite(rect, canvas, back, next, kBlendSteps); return true;
        case 2: sprite.DissolveSprite(rect, canvas, back, next, kDissolveRounds); return true;
        case 3: sprite.HBlindSprite(rect, canvas, back, next); return true;
        case 4: sprite.VBlindSprite(rect, canvas, back, next); return true;
        default: return false;
    }
}

}  // namespace

void TVrScript::DrawScreen(Presenter* canvas, QImage* back, const char* args) {
    const std::string text = args ? args : "";
    System.DivideArgs(kArgDelims, text.c_str(), Args, 1);
    const StringList tokens = Args;  // LoadSprite reuses Args
    if (back) MakeSurface(*back);

    std::size_t pos = 0;
    std::int32_t effect = 0;
    if (!tokens.empty() && IsNumberToken(tokens[0]) && TryStrToInt(tokens[0], effect)) pos = 1;
    if (Render.SkipMode) effect = 0;
    // The new picture of a transition is built on a copy of the background.
    QImage scratch;
    if (effect != 0) scratch = Render.BgBitmap.copy();

    if (pos < tokens.size() && SameWord(tokens[pos], "bg")) {
        if (effect == 0) DrawBackground(back, text.c_str());
        ++pos;
    }

    Sprite.ChangeExistAll(false);
    if (pos < tokens.size()) {
        // Groups "x y n" read from the end, so only the frontmost may be
        // shortened; a word instead of a number names image files.
        int k = 0;
        std::int32_t s = 0, x = 0, y = 0;
        for (std::size_t i = tokens.size(); i-- > pos;) {
            const std::string& token = tokens[i];
            if (!IsNumberToken(token)) {
                LoadSprite(AfterTokens(text, tokens, pos));
                Sprite.ChangeExistAll(true);
                break;
            }
            std::int32_t value = 0;
            if (TryStrToInt(token, value)) {
                if (k == 0) {
                    s = value - 1;
                    Sprite.ChangeExist(s, true);
                } else if (k == 1) {
                    y = value;
                    Sprite.ChangeOffset(s, x, y);
                } else {
                    x = value;
                    Sprite.ChangeOffset(s, x, y);
                    x = y = 0;
                }
            }
            k = (k + 1) % 3;
        }
    } else if (tokens.size() <= 1) {
        Sprite.ChangeExistAll(true);
    }

    if (!back) return;
    if (effect == 0) {
        Sprite.Draw(*back);
    } else if (effect >= 1 && effect <= 4) {
        Sprite.Draw(scratch);
        RunTransition(Sprite, effect, Render.ScreenRect, canvas, *back, scratch);
    }
}

void TVrScript::OutScreen(Presenter* canvas, QImage* back, const char* args) {
    const std::string text = args ? args : "";
    System.DivideArgs(kArgDelims, text.c_str(), Args, 1);
    const StringList tokens = Args;
    if (back) MakeSurface(*back);

    std::int32_t effect = 0;
    if (!tokens.empty() && !TryStrToInt(tokens[0], effect)) effect = 0;
    if (Render.SkipMode) effect = 0;
    QImage scratch;
    if (effect != 0) scratch = Render.BgBitmap.copy();

    if (tokens.size() >= 2) {
        if (SameWord(tokens[1], "bg")) {
            const bool white = tokens.size() >= 3 && SameWord(tokens[2], "white");
            TVrSprite::FillBitmap(Render.BgBitmap, white ? 0xFFFFFFu : 0u);
            if (effect != 0) scratch = Render.BgBitmap.copy();
        } else {
            for (std::size_t i = 1; i < tokens.size(); ++i) {
                std::int32_t n = 0;
                if (TryStrToInt(tokens[i], n) && n >= 1 && n <= TVrSprite::kSpriteCount) {
                    Sprite.ChangeExist(n - 1, false);
                    continue;
                }
                // From the first other token on, every token is a name.
                EraseSprite(AfterTokens(text, tokens, 1));
                break;
            }
        }
    } else {
        Sprite.ChangeExistAll(false);
    }

    if (!back) return;
    if (effect == 0) {
        CopyImage(*back, 0, 0, Render.BgBitmap);
        Sprite.Draw(*back);
    } else if (effect >= 1 && effect <= 4) {
        Sprite.Draw(scratch);
        RunTransition(Sprite, effect, Render.ScreenRect, canvas, *back, scratch);
    }
}

void TVrScript::ClearScreen(Presenter* canvas, QImage* back, const char* args) {
    std::int32_t speed = kClearSpeed;
    if (args) {
        System.DivideArgs(kArgDelims, args, Args, 1);
        std::int32_t value = 0;
        if (!Args.empty() && TryStrToInt(Args[0], value) && value >= 1 && value <= kMaxClearSpeed) speed = value;
    }
    if (Render.SkipMode) {
        if (canvas) {
            FillArea(canvas->Canvas(), Render.ScreenRect, kBlack);
            canvas->Flush();
        }
    } else if (back) {
        Sprite.FadeoutScreen(static_cast<std::uint8_t>(speed), canvas, *back);
    }
    Sprite.Clear();
    if (back) TVrSprite::FillBitmap(*back, 0);
    TVrSprite::FillBitmap(Render.BgBitmap, 0);
}

void TVrScript::FlushScreen(Presenter* canvas, QImage* back, const char* args) {
    System.DivideArgs(kArgDelims, args ? args : "", Args, 1);
    std::int32_t tenths = Args.empty() ? 0 : StrToInt(Args[0]);
    tenths = std::clamp(tenths, 0, kMaxFlushTenths);
    if (canvas && back) {
        FillArea(canvas->Canvas(), Rect{0, 0, back->width(), back->height()}, kWhite);
        canvas->Flush();
    }
    // A busy wait: nothing else happens meanwhile.
    System.WaitTime(static_cast<std::uint32_t>(tenths), false);
    if (back) Show(canvas, *back);
}

void TVrScript::QuakeScreen(Presenter* canvas, QImage* back, const char* args) {
    const std::int32_t mode = LeadingInteger(args);
    if (!canvas || !back || back->isNull()) return;
    QImage frame = NewSurface(back->width(), back->height());
    std::int32_t dx = 0, dy = 0;
    for (std::int32_t i = 0; i < kQuakeFrames; ++i) {
        frame.fill(kBlack);
        const bool even = i % 2 == 0;
        if (mode == 1) {
            dy = GetRandVal(10, 40);
            if (even) dy = -dy;
        } else if (mode == 2) {
            dx = GetRandVal(10, 40);
            if (even) dx = -dx;
        } else {
            dx = GetRandVal(10, 40);
            dy = GetRandVal(10, 40);
            if (!even) dx = -dx;
            if (even) dy = -dy;
        }
        CopyImage(frame, dx, dy, *back);
        Show(canvas, frame);
    }
    Show(canvas, *back);
}

}  // namespace vr
