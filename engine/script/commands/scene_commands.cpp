// The scene commands: the background image, sprites from the command line or
// from a sprite set file, and the operations the screen commands and the
// main window call on the scene.

#include "common/system/debug_log.h"
#include "engine/render/blit.h"
#include "engine/render/sprite_set_load.h"
#include "engine/script/TVrScript.h"
#include "engine/script/commands/command_args.h"
#include "engine/script/core/integer_literal.h"

namespace vr {

namespace {

constexpr std::size_t kMaxNames = TVrSprite::kSpriteCount;

}  // namespace

void TVrScript::LoadBGImage(const char* args) {
    if (args == nullptr || *args == '\0') return;
    debuglog::WriteSjis("背景イメージのロード ", args);
    const StringList tokens = CutArgs(args, 2);
    std::string path;
    if (tokens.size() < 2) {
        // The whole text: a trailing blank becomes part of the name.
        path = GameConfig.GraphicsPath + "\\" + args;
    } else if (SameWord(tokens[1], "dir")) {
        path = System.GetPathName() + "\\" + tokens[0];
    } else {
        path = GameConfig.GraphicsPath + "\\" + tokens[0];
    }
    // Nothing found keeps the old background.
    if (!EndCommandOnImageError([&] { return Graph.LoadGraphicData(path, Render.BgBitmap); })) {
        WarnMissingPicture(path);
    }
    MakeSurface(Render.BgBitmap);
}

bool TVrScript::LoadSprite(const char* args) {
    debuglog::WriteSjis("スプライトのロード ", args ? args : "");
    Sprite.Clear();
    const StringList tokens = CutArgs(args ? args : "", 3);

    SpriteSetLoad images(Sprite);
    enum { kExpectX, kExpectY, kExpectName } state = kExpectX;
    std::int32_t x = 0, y = 0;
    bool loaded = false;
    std::size_t names = 0;
    for (std::size_t i = 0; i < tokens.size() && names < kMaxNames;) {
        const std::string& token = tokens[i];
        if (state != kExpectName) {
            // A number is used up; anything else is looked at again as the
            // next part of the group.
            std::int32_t& value = state == kExpectX ? x : y;
            if (IsNumberToken(token) && TryStrToInt(token, value)) ++i;
            state = state == kExpectX ? kExpectY : kExpectName;
            continue;
        }
        const std::string path = GameConfig.GraphicsPath + "\\" + token;
        loaded = EndCommandOnImageError([&] { return images.Add(Graph, path, x, y); });
        if (!loaded) WarnMissingPicture(path);
        x = y = 0;
        state = kExpectX;
        ++names;
        ++i;
    }
    // Only when the last name loaded: a set whose last image is missing
    // cannot be drawn.
    if (loaded) Sprite.MakeList();
    debuglog::Write("スプライトのロード完了！");
    return true;
}

bool TVrScript::LoadSpriteSet(const char* args) {
    const std::string text = args ? args : "";
    debuglog::WriteSjis("スプライトデータセットのロード ", text);
    StringList lines;
    if (!BinIO.LoadScriptData(lines, GameConfig.GraphicsPath + "\\" + text)) {
        if (!RefusedAsOutside(GameConfig.GraphicsPath + "\\" + text))
            Warn("sprite set \"" + ShownPath(GameConfig.GraphicsPath + "\\" + text) + "\" not found");
        return false;
    }

    Sprite.Clear();
    SpriteSetLoad images(Sprite);
    bool loaded = false;
    for (std::size_t n = 0; n < lines.size() && n < kMaxNames; ++n) {
        if (lines[n].empty()) break;
        const StringList tokens = CutArgs(lines[n].c_str(), 3);
        std::int32_t x = 0, y = 0;
        // A position that starts with a digit but is no integer is an error.
        if (!tokens.empty() && IsNumberToken(tokens[0])) x = StrToInt(tokens[0]);
        if (tokens.size() > 1 && IsNumberToken(tokens[1])) y = StrToInt(tokens[1]);
        if (tokens.size() < 3) continue;
        const std::string path = GameConfig.GraphicsPath + "\\" + tokens[2];
        loaded = EndCommandOnImageError([&] { return images.Add(Graph, path, x, y); });
        if (!loaded) WarnMissingPicture(path);
    }
    if (loaded) Sprite.MakeList();
    debuglog::Write("スプライトデータセットのロード完了！");
    return true;
}

void TVrScript::WarnMissingPicture(const std::string& path) {
    if (RefusedAsOutside(path)) return;
    Warn("picture \"" + ShownPath(path) + "\" " + Graph.WhyNotLoaded(path));
}

void TVrScript::EraseSprite(const char* args) {
    const StringList tokens = CutArgs(args ? args : "", 1);
    for (std::size_t i = 0; i < tokens.size() && i < kMaxNames; ++i) {
        const std::string name = GameConfig.GraphicsPath + "\\" + tokens[i];
        const std::int32_t index = Sprite.GetIndexByName(name.c_str());
        if (index >= 0) Sprite.ChangeExist(index, false);
    }
}

void TVrScript::DrawBackground(QImage* bitmap, const char* args) {
    if (Render.BgBitmap.isNull()) LoadBGImage(args);
    if (bitmap && !bitmap->isNull()) CopyImageCentred(*bitmap, Render.BgBitmap);
}

bool TVrScript::LoadBG(const char* name, QImage& bitmap) {
    const bool found = Graph.LoadGraphicData(name ? name : "", bitmap);
    MakeSurface(bitmap);
    return found;
}

void TVrScript::Clear(QImage* bitmap) {
    if (bitmap) TVrSprite::FillBitmap(*bitmap, 0);
}

void TVrScript::SetScreenRect(const Rect& rect) { Render.ScreenRect = rect; }

void TVrScript::SetAVIDrawRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    Render.AviRect = Rect{left, top, right, bottom};
}

}  // namespace vr
