// The scene commands: the background image, sprites from the command line or
// from a sprite set file, and the operations the screen commands and the
// main window call on the scene.

#include "common/system/debug_log.h"
#include "engine/render/blit.h"
#include "engine/render/command_args.h"
#include "engine/script/TVrScript.h"
#include "engine/script/integer_literal.h"

#include <deque>

namespace vr {

namespace {

constexpr std::size_t kMaxNames = TVrSprite::kSpriteCount;

// The images of a sprite set being loaded. The table references them only
// until MakeList; whatever way the load ends, no slot keeps a pointer to an
// image that is gone.
class LoadedImages {
public:
    explicit LoadedImages(TVrSprite& sprite) : sprite_(sprite) {}
    ~LoadedImages() {
        for (auto& slot : sprite_.Sprites) slot.Bitmap = nullptr;
    }
    LoadedImages(const LoadedImages&) = delete;
    LoadedImages& operator=(const LoadedImages&) = delete;

    // Loads `path` as the next image and puts it in the table at (x, y);
    // false, keeping nothing, when it cannot be loaded.
    bool Add(TVrGraph& graph, const std::string& path, std::int32_t x, std::int32_t y) {
        QImage& image = images_.emplace_back();
        if (!EndCommandOnImageError([&] { return graph.LoadGraphicData(path, image); })) {
            images_.pop_back();
            return false;
        }
        MakeSurface(image);
        sprite_.AddSprite(path.c_str(), x, y, &image);
        return true;
    }

private:
    TVrSprite& sprite_;
    std::deque<QImage> images_;  // a deque never moves what it holds
};

}  // namespace

void TVrScript::LoadBGImage(const char* args) {
    if (args == nullptr || *args == '\0') return;
    debuglog::WriteSjis("背景イメージのロード ", args);
    System.DivideArgs(kArgDelims, args, Args, 2);
    std::string path;
    if (Args.size() < 2) {
        // The whole text: a trailing blank becomes part of the name.
        path = GameConfig.GraphicsPath + "\\" + args;
    } else if (SameWord(Args[1], "dir")) {
        path = System.GetPathName() + "\\" + Args[0];
    } else {
        path = GameConfig.GraphicsPath + "\\" + Args[0];
    }
    // Nothing found keeps the old background.
    EndCommandOnImageError([&] { return Graph.LoadGraphicData(path, Render.BgBitmap); });
    MakeSurface(Render.BgBitmap);
}

bool TVrScript::LoadSprite(const char* args) {
    debuglog::WriteSjis("スプライトのロード ", args ? args : "");
    Sprite.Clear();
    System.DivideArgs(kArgDelims, args ? args : "", Args, 3);
    const StringList tokens = Args;

    LoadedImages images(Sprite);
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
        loaded = images.Add(Graph, GameConfig.GraphicsPath + "\\" + token, x, y);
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
    if (!BinIO.LoadScriptData(lines, GameConfig.GraphicsPath + "\\" + text)) return false;

    Sprite.Clear();
    LoadedImages images(Sprite);
    bool loaded = false;
    for (std::size_t n = 0; n < lines.size() && n < kMaxNames; ++n) {
        if (lines[n].empty()) break;
        System.DivideArgs(kArgDelims, lines[n].c_str(), Args, 3);
        std::int32_t x = 0, y = 0;
        // A position that starts with a digit but is no integer is an error.
        if (!Args.empty() && IsNumberToken(Args[0])) x = StrToInt(Args[0]);
        if (Args.size() > 1 && IsNumberToken(Args[1])) y = StrToInt(Args[1]);
        if (Args.size() < 3) continue;
        loaded = images.Add(Graph, GameConfig.GraphicsPath + "\\" + Args[2], x, y);
    }
    if (loaded) Sprite.MakeList();
    debuglog::Write("スプライトデータセットのロード完了！");
    return true;
}

void TVrScript::EraseSprite(const char* args) {
    System.DivideArgs(kArgDelims, args ? args : "", Args, 1);
    for (std::size_t i = 0; i < Args.size() && i < kMaxNames; ++i) {
        const std::string name = GameConfig.GraphicsPath + "\\" + Args[i];
        const std::int32_t index = Sprite.GetIndexByName(name.c_str());
        if (index >= 0) Sprite.ChangeExist(index, false);
    }
}

void TVrScript::DrawBackground(QImage* bitmap, const char* args) {
    if (Render.BgBitmap.isNull()) LoadBGImage(args);
    if (!bitmap || bitmap->isNull()) return;
    const QImage& background = Render.BgBitmap;
    const int x = background.width() < bitmap->width() ? (bitmap->width() - background.width()) / 2 : 0;
    const int y = background.height() < bitmap->height() ? (bitmap->height() - background.height()) / 2 : 0;
    CopyImage(*bitmap, x, y, background);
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
