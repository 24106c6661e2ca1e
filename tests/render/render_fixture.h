#pragma once
// The interpreter with a recording presenter and a 640 x 480 back buffer,
// its graphics folder "gr" in the test's temporary folder, and helpers that
// write real image files there.

#include "engine/images/TVrGraph.h"
#include "engine/images/surface.h"
#include "engine/render/blit.h"
#include "tests/render/recording_presenter.h"
#include "engine/script/TVrScript.h"
#include "tests/script/script_fixture.h"

#include <QImage>

#include <string>
#include <vector>

namespace vrtest {

inline constexpr QRgb kBlack = 0xFF000000u;
inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kMagenta = 0xFFFF00FFu;
inline constexpr QRgb kRed = 0xFFFF0000u;
inline constexpr QRgb kGreen = 0xFF00FF00u;
inline constexpr QRgb kBlue = 0xFF0000FFu;
inline constexpr QRgb kGrey = 0xFF646464u;

// A surface of one colour.
inline QImage Solid(int width, int height, QRgb colour) { return vr::NewSurface(width, height, colour); }

inline QRgb Px(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

class RenderFixture : public ScriptFixtureOf<vr::TVrScript> {
protected:
    void SetUp() override {
        ScriptFixtureOf<vr::TVrScript>::SetUp();
        std::filesystem::create_directories(dir / "gr");
        script->GameConfig.GraphicsPath = (dir / "gr").string();
        vr::TVrSystem::SetProgramFolder(dir.path().string());
    }

    // Writes `image` as gr/`name` (the extension picks the format: .bmp,
    // .png, .ggf or .gef).
    void WriteImage(const std::string& name, const QImage& image) {
        const std::string path = (dir / "gr" / name).string();
        const std::string ext = name.substr(name.rfind('.') + 1);
        bool written = false;
        if (ext == "bmp") written = graph.BMPSaveFile(path, image);
        if (ext == "png") written = graph.PNGSaveFile(path, image);
        if (ext == "ggf") written = graph.GGFSaveFile(path, image);
        if (ext == "gef") written = graph.GEFSaveFile(path, image);
        ASSERT_TRUE(written) << name;
    }

    // A picture of `colour` with a key-coloured (`key`) border of `border`
    // pixels, so that drawing it shows where its key pixels were left out.
    static QImage Framed(int width, int height, QRgb colour, QRgb key, int border) {
        QImage image = Solid(width, height, key);
        vr::FillArea(image, vr::Rect{border, border, width - border, height - border}, colour);
        return image;
    }

    // Sprites a (red), b (green) and c (blue): 100 x 100 with a one-pixel
    // magenta key border.
    void WriteFramedSprites() {
        WriteImage("a.bmp", Framed(100, 100, kRed, kMagenta, 1));
        WriteImage("b.bmp", Framed(100, 100, kGreen, kMagenta, 1));
        WriteImage("c.bmp", Framed(100, 100, kBlue, kMagenta, 1));
    }

    std::int32_t Step() { return script->ScriptLoop(&screen, &back); }
    std::int32_t RunSection(const std::string& name) {
        script->NextTag = name;
        return Step();
    }

    // Loads a script of one section "s" holding `lines` and runs it.
    void RunLines(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"**s"};
        all.insert(all.end(), lines.begin(), lines.end());
        Load(all);
        RunSection("s");
    }

    vr::TVrGraph graph;
    RecordingPresenter screen;
    QImage back = Solid(640, 480, kBlack);
};

}  // namespace vrtest
