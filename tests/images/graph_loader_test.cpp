// TVrGraph: the extension search, the four readers and writers, the GGF and
// GEF headers, and what damaged files do.

#include "engine/images/image_error.h"
#include "engine/images/TVrGraph.h"
#include "engine/images/bmp_codec.h"
#include "engine/images/surface.h"
#include "tests/images/image_compare.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cstdint>

using namespace vr;

namespace {

// The size is passed along because the data holds zero bytes; built from the pointer alone, the
// string would end at the first of them.
std::string Bytes(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }

// Lowest byte first. Shifting is done on the unsigned value, so negative sizes give plain two's
// complement bytes: 640 becomes 80 02 00 00 and -8 becomes F8 FF FF FF.
std::string Int32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

std::string Bmp(const QImage& image) { return Bytes(EncodeBmp(image)); }

// Borrows the GEF writer to get a PNG stream: the payload starts after 12 header bytes (2 version,
// 1 flag, 1 zero, 4 width, 4 height), and substr(12) drops them.
std::string Png(const QImage& image) {
    TVrGraph graph;
    graph.GEFUsePNG = true;
    return Bytes(graph.EncodeGEF(image)).substr(12);
}

std::string Ggf(std::int32_t w, std::int32_t h, const std::string& bmp) { return Int32(w) + Int32(h) + bmp; }

// Nothing here checks the size or the flag against the payload, so tests can build headers that
// contradict what follows. The version goes in low byte first: 0x0100 becomes 00 01.
std::string Gef(std::uint16_t version, bool png, std::int32_t w, std::int32_t h, const std::string& payload) {
    std::string s;
    s.push_back(static_cast<char>(version & 0xFF));
    s.push_back(static_cast<char>(version >> 8));
    s.push_back(png ? '\x01' : '\x00');
    s.push_back('\0');
    return s + Int32(w) + Int32(h) + payload;
}

QImage Solid(int w, int h, QRgb rgb) {
    QImage image(w, h, kSurfaceFormat);
    image.fill(rgb);
    return image;
}

// Same size but different seeds, so loading the wrong one of several files shows in the pixels.
// kOld has another size, which makes an untouched bitmap easy to tell from a loaded one.
const QImage kA = vrtest::PatternImage(8, 6, 1);
const QImage kB = vrtest::PatternImage(8, 6, 2);
const QImage kC = vrtest::PatternImage(8, 6, 3);
const QImage kOld = Solid(2, 2, qRgb(9, 9, 9));

}  // namespace

// Which file a name finds. Each case writes its files into a fresh folder and
// loads `request` (relative to it).
TEST(LoadGraphicData, FindsTheFileItsExtensionOrTheSearchOrderGives) {
    struct File {
        const char* name;
        std::string bytes;
    };
    // The result and the expected picture are separate because a load can return true and still
    // leave the bitmap alone, as the last row shows.
    struct Case {
        const char* what;
        std::vector<File> files;
        const char* request;
        bool result;
        QImage expected;
    };
    const std::string gefBmpA = Gef(0x0100, false, 8, 6, Bmp(kA));
    // Rows with two files hold different pictures, so the expected image tells which file won. In
    // the folder row, writing "bg.bmp/x" makes bg.bmp a directory, which the search has to pass
    // over to reach bg.png. In the last row bg.png is found but holds a BMP: the search ends there
    // with true and kOld kept, and does not go on to the good bg.gef.
    const Case cases[] = {
        {"BMP before PNG", {{"bg.bmp", Bmp(kA)}, {"bg.png", Png(kB)}}, "bg", true, kA},
        {"PNG before GGF", {{"bg.PNG", Png(kB)}, {"bg.ggf", Ggf(8, 6, Bmp(kC))}}, "bg", true, kB},
        {"only a GEF", {{"bg.GEF", gefBmpA}}, "bg", true, kA},
        {"GEF with PNG payload", {{"bg.gef", Gef(0x0100, true, 0, 0, Png(kC))}}, "bg", true, kC},
        {"lower-case .png extension", {{"bg.png", Png(kB)}}, "bg.png", true, kB},
        {"extension in any case", {{"bg.bmp", Bmp(kA)}}, "BG.Bmp", true, kA},
        {"name in any case, Windows separators", {{"Grp/Bg01.BMP", Bmp(kA)}}, "GRP\\bg01", true, kA},
        {"JPEG extension", {{"bg.jpg", Bmp(kA)}}, "bg.jpg", false, kOld},
        {"listed extension, no file", {{"bg.bmp", Bmp(kA)}}, "bg.png", false, kOld},
        {"nothing there", {}, "bg", false, kOld},
        {"dot in a folder name", {{"v1.0/bg.bmp", Bmp(kA)}}, "v1.0/bg", true, kA},
        {"GEF of version 0x0200 alone", {{"bg.gef", Gef(0x0200, false, 8, 6, Bmp(kA))}}, "bg", false, kOld},
        {"GEF refused, named", {{"bg.gef", Gef(0x0001, false, 8, 6, Bmp(kA))}}, "bg.gef", false, kOld},
        {"a folder named like an image", {{"bg.bmp/x", "x"}, {"bg.png", Png(kB)}}, "bg", true, kB},
        {"PNG extension on a BMP", {{"bg.png", Bmp(kA)}, {"bg.gef", gefBmpA}}, "bg", true, kOld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since a file left from an earlier row could satisfy the next
        // search.
        vrtest::TempDir dir;
        for (const auto& f : c.files) dir.Write(f.name, f.bytes);
        TVrGraph graph;
        QImage bitmap = kOld;
        // The request is joined as plain text, so its backslash and letter case reach the loader
        // exactly as the table has them.
        EXPECT_EQ(graph.LoadGraphicData(dir.path().string() + "/" + c.request, bitmap), c.result);
        EXPECT_EQ(vrtest::ImageDifference(bitmap, c.expected), "");
        // Rows that load nothing are left out: their bitmap is still kOld, whose format says
        // nothing about the loader.
        if (c.result && c.expected != kOld) {
            EXPECT_EQ(bitmap.format(), kSurfaceFormat);
        }
    }
}

// False covers two different causes here: b.gef exists but its version 0x0200 is refused, and
// missing.ggf is not there at all. The successful load comes last because it replaces kOld, which
// the earlier check compares against.
TEST(LoadTargetFile, ResultByType) {
    vrtest::TempDir dir;
    dir.Write("a.bmp", Bmp(kA));
    dir.Write("b.gef", Gef(0x0200, false, 8, 6, Bmp(kA)));
    TVrGraph graph;
    QImage bitmap = kOld;
    EXPECT_TRUE(graph.LoadTargetFile(4, (dir / "a.bmp").string(), bitmap));  // no such type: nothing loaded
    EXPECT_EQ(vrtest::ImageDifference(bitmap, kOld), "");
    EXPECT_FALSE(graph.LoadTargetFile(3, (dir / "b.gef").string(), bitmap));
    EXPECT_FALSE(graph.LoadTargetFile(2, (dir / "missing.ggf").string(), bitmap));
    EXPECT_TRUE(graph.LoadTargetFile(0, (dir / "a.bmp").string(), bitmap));
    EXPECT_EQ(vrtest::ImageDifference(bitmap, kA), "");
}

// The header size of a GGF, and of a GEF with a BMP payload, cuts the stored
// picture or extends it with black.
TEST(GgfGef, HeaderSizeCutsOrExtends) {
    const QImage wide = vrtest::PatternImage(648, 480, 5);
    const QImage small = vrtest::PatternImage(4, 3, 6);
    // Starts all black and takes the 4x3 picture at the top left, so columns 4 and 5 and rows 3
    // and 4 stay black. This pins the anchor corner as well as the fill colour.
    QImage extended = Solid(6, 5, qRgb(0, 0, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) extended.setPixel(x, y, small.pixel(x, y));
    struct Case {
        const char* what;
        const char* name;
        std::string file;
        QImage expected;
    };
    // The 0x0 GGF counts as a successful load: the bitmap must become empty, not stay kOld. With a
    // PNG payload the same 0x0 has no effect and the picture keeps its own 4x3.
    const Case cases[] = {
        {"GGF 640x480 around 648x480", "x.ggf", Ggf(640, 480, Bmp(wide)), wide.copy(0, 0, 640, 480)},
        {"GGF larger than its BMP", "x.ggf", Ggf(6, 5, Bmp(small)), extended},
        {"GEF BMP payload larger", "x.gef", Gef(0x0100, false, 6, 5, Bmp(small)), extended},
        {"GEF PNG payload ignores 0x0", "x.gef", Gef(0x0100, true, 0, 0, Png(small)), small},
        {"GEF PNG payload ignores 99x99", "x.gef", Gef(0x0100, true, 99, 99, Png(small)), small},
        {"GGF 0x0 gives an empty image", "x.ggf", Ggf(0, 0, Bmp(small)), QImage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vrtest::TempDir dir;
        dir.Write(c.name, c.file);
        TVrGraph graph;
        QImage bitmap = kOld;
        EXPECT_TRUE(graph.LoadGraphicData((dir / "x").string(), bitmap));
        EXPECT_EQ(vrtest::ImageDifference(bitmap, c.expected), "");
    }
}

// Damage that ends the load with ImageError naming the file; the bitmap keeps
// its old content.
TEST(GgfGef, DamagedFilesThrowAndKeepTheBitmap) {
    const std::string bmp = Bmp(kA);
    const std::string png = Png(kA);
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
    };
    // Most rows start from a valid stream and spoil one thing. The GEF header row gives its length
    // of 4 because the literal begins with a zero byte and would otherwise make an empty string.
    // 100000 x 100000 is 10^10 pixels, more than 32 bits can count. The PNG cut at 40 keeps the
    // signature and IHDR (33 bytes) and only 7 bytes of the next chunk, less than its length and
    // type fields.
    const Case cases[] = {
        {"BMP cut in its rows", "x.bmp", bmp.substr(0, bmp.size() - 10)},
        {"not a BMP", "x.bmp", "GIF89a and so on"},
        {"empty BMP", "x.bmp", ""},
        {"GGF header cut short", "x.ggf", "\x08\0\0\0"},
        {"GGF without payload", "x.ggf", Ggf(8, 6, "")},
        {"GGF negative width", "x.ggf", Ggf(-8, 6, bmp)},
        {"GGF absurd size", "x.ggf", Ggf(100000, 100000, bmp)},
        {"GEF header cut short", "x.gef", std::string("\0\x01\0\0", 4)},
        {"GEF BMP payload cut", "x.gef", Gef(0x0100, false, 8, 6, bmp.substr(0, 60))},
        {"GEF PNG payload cut", "x.gef", Gef(0x0100, true, 8, 6, png.substr(0, png.size() - 5))},
        {"GEF flag says PNG, payload is BMP", "x.gef", Gef(0x0100, true, 8, 6, bmp)},
        {"PNG cut", "x.png", png.substr(0, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vrtest::TempDir dir;
        dir.Write(c.name, c.bytes);
        TVrGraph graph;
        QImage bitmap = kOld;
        try {
            // The return value does not matter, since getting past this call at all is the
            // failure.
            graph.LoadGraphicData((dir / "x").string(), bitmap);
            ADD_FAILURE() << "no error";
        } catch (const ImageError& e) {
            // The search names the file with the table's upper-case extension.
            EXPECT_NE(std::string(e.what()).find((dir / "x.").string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(vrtest::ImageDifference(bitmap, kOld), "");
    }
}

TEST(Writers, RoundTripsKeepSizeAndPixels) {
    // Width 37 is no multiple of four: at three bytes a pixel a row takes 111 bytes and a BMP pads
    // it to 112, so a slip in row padding would skew the picture.
    const QImage picture = vrtest::PatternImage(37, 23, 9);
    struct Case {
        const char* name;
        bool gefPng, interlace;
    };
    const Case cases[] = {
        {"a.bmp", false, false}, {"a.png", false, false}, {"a.ggf", false, false},
        {"a.gef", false, false}, {"b.gef", true, false},  {"c.gef", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.gefPng ? " png" : "") + (c.interlace ? " interlaced" : ""));
        vrtest::TempDir dir;
        TVrGraph graph;
        graph.GEFUsePNG = c.gefPng;
        graph.GEFInterlace = c.interlace;
        const std::string path = (dir / c.name).string();
        // Works because each name is one letter and a dot: "a.bmp" gives "bmp".
        const std::string ext = std::string(c.name).substr(2);
        bool written = ext == "bmp"   ? graph.BMPSaveFile(path, picture)
                       : ext == "png" ? graph.PNGSaveFile(path, picture)
                       : ext == "ggf" ? graph.GGFSaveFile(path, picture)
                                      : graph.GEFSaveFile(path, picture);
        // Stops the test here on failure, as everything below reads the file back.
        ASSERT_TRUE(written);
        QImage back;
        ASSERT_TRUE(graph.LoadGraphicData(path, back));
        EXPECT_EQ(vrtest::ImageDifference(back, picture), "");
        const std::string bytes = vrtest::ReadFile(path);
        if (ext == "gef") {
            // The literal carries its length because it starts with a zero byte. A GEF with PNG
            // payload must start 00 01 01 00, one with BMP payload 00 01 00 00.
            EXPECT_EQ(bytes.substr(0, 4), std::string("\0\x01", 2) + (c.gefPng ? '\x01' : '\0') + '\0');
            EXPECT_EQ(bytes.substr(4, 8), Int32(37) + Int32(23));
            if (c.gefPng) {
                EXPECT_EQ(bytes.substr(12, 8), "\x89PNG\r\n\x1a\n");
                // 12 bytes of GEF header, then 28 into the PNG: 8 signature, 4 length, 4 type, 8
                // width and height, and one byte each for depth, colour type, compression and
                // filter.
                EXPECT_EQ(bytes[12 + 28], c.interlace ? 1 : 0);  // IHDR interlace method
            } else {
                EXPECT_EQ(bytes.substr(12, 2), "BM");
            }
        }
        if (ext == "ggf") {
            // A GGF has no version or flag: two 4-byte sizes, then the BMP from offset 8.
            EXPECT_EQ(bytes.substr(0, 10), Int32(37) + Int32(23) + "BM");
        }
    }
}

// Writers report a missing folder or an empty picture by returning false; an exception here would
// fail the test. The last check also requires that refusing an empty picture leaves no BMP file
// behind.
TEST(Writers, FailuresAreResults) {
    vrtest::TempDir dir;
    TVrGraph graph;
    const QImage picture = vrtest::PatternImage(3, 3);
    EXPECT_FALSE(graph.GGFSaveFile((dir / "no/such/folder/a.ggf").string(), picture));
    EXPECT_FALSE(graph.GEFSaveFile((dir / "no/such/folder/a.gef").string(), picture));
    EXPECT_FALSE(graph.BMPSaveFile((dir / "a.bmp").string(), QImage()));
    EXPECT_FALSE(graph.PNGSaveFile((dir / "a.png").string(), QImage()));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp"));
}

// Red sits in the lowest byte of the number, so 0x00332211 is red 0x11, green 0x22, blue 0x33.
// qRgb sets alpha to 0xFF, and RgbToColor must clear that byte to zero.
TEST(Surface, ColoursAreBlueGreenRedNumbers) {
    EXPECT_EQ(ColorToRgb(0x00332211), qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(RgbToColor(qRgb(0x11, 0x22, 0x33)), 0x00332211u);
    EXPECT_EQ(RgbToColor(ColorToRgb(0x00ABCDEF)), 0x00ABCDEFu);
}
