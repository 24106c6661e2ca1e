// Writes the demo game's pictures into the folder given, each through the
// engine's own writer for its format: PNG, BMP, GGF and GEF (one with a PNG
// payload, one with a BMP payload), so that the game reads all four.

#include "demo_pictures.h"
#include "engine/images/TVrGraph.h"

#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Selects the writer in Write. The two Gef values share one writer and differ only in the payload
// put inside it.
enum class Format { Png, Bmp, Ggf, GefPng, GefBmp };

// One row of the table in main. The picture is held as a function, so nothing is drawn until the
// loop reaches the row.
struct Picture {
    const char* file;
    Format format;
    std::function<QImage()> draw;
};

// Saves one image through the engine writer for the format and returns that writer's own result.
// Each call has a fresh TVrGraph, so the PNG payload flag set for one GEF file can't carry over to
// the next.
bool Write(const std::string& path, Format format, const QImage& image) {
    vr::TVrGraph graph;
    switch (format) {
        case Format::Png: return graph.PNGSaveFile(path, image);
        case Format::Bmp: return graph.BMPSaveFile(path, image);
        case Format::Ggf: return graph.GGFSaveFile(path, image);
        case Format::GefPng: graph.GEFUsePNG = true; return graph.GEFSaveFile(path, image);
        case Format::GefBmp: return graph.GEFSaveFile(path, image);
    }
    // Reached only for a value outside the enum, as every case above returns.
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_assets FOLDER\n");
        return 2;
    }
    // Qt picks its platform plugin while QGuiApplication is being built, so this has to come
    // first; the offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Drawn once and shared: the saved background and the animation frames cut from it come from
    // the same image, so their pixels agree. The lambdas below hold references to both.
    const QImage hill = demo::Hill();
    const QImage town = demo::Town();
    const Picture pictures[] = {
        {"title.gef", Format::GefPng, demo::Title},
        {"logo.png", Format::Png, demo::Logo},
        {"bg1.png", Format::Png, [&] { return hill; }},
        {"bg2.png", Format::Png, demo::Evening},
        {"town.gef", Format::GefBmp, [&] { return town; }},
        {"mio.png", Format::Png, demo::Mio},
        {"ren.bmp", Format::Bmp, demo::Ren},
        {"mill1.png", Format::Png, [&] { return demo::MillFrame(hill, 0); }},
        {"mill2.png", Format::Png, [&] { return demo::MillFrame(hill, 1); }},
        {"mill3.png", Format::Png, [&] { return demo::MillFrame(hill, 2); }},
        {"mill4.png", Format::Png, [&] { return demo::MillFrame(hill, 3); }},
        {"clock1.png", Format::Png, [&] { return demo::ClockFrame(town, 0); }},
        {"clock2.png", Format::Png, [&] { return demo::ClockFrame(town, 1); }},
        {"clock3.png", Format::Png, [&] { return demo::ClockFrame(town, 2); }},
        {"clock4.png", Format::Png, [&] { return demo::ClockFrame(town, 3); }},
        {"tree.ggf", Format::Ggf, demo::Tree},
        {"tower.ggf", Format::Ggf, demo::Tower},
        {"msgwnd.png", Format::Png, demo::Panel},
        {"map.png", Format::Png, demo::Map},
        {"doors.png", Format::Png, demo::Doors},
        {"arena.png", Format::Png, demo::Arena},
    };
    // Stops at the first picture that can't be written; files written before it stay in the
    // folder.
    for (const Picture& picture : pictures) {
        const std::string path = std::string(argv[1]) + "/" + picture.file;
        if (!Write(path, picture.format, picture.draw())) {
            std::fprintf(stderr, "make_demo_assets: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
