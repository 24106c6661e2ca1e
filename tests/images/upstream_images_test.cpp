// Images that nobody on this team made: PngSuite (with the SNG text of each
// image's pixels), Go's damaged PNGs and Go's x/image BMPs with their PNG
// twins. Each either loads with the right size and pixels or fails with
// ImageError, leaving the caller's bitmap alone. (The BMP forms one by one
// are in bmp_variants_test.cpp.)

#include "engine/images/image_error.h"
#include "engine/images/TVrGraph.h"
#include "engine/images/TVrPNG.h"
#include "engine/images/surface.h"
#include "tests/images/image_compare.h"
#include "tests/images/sng.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using namespace vr;

namespace {

const fs::path kGoPng = "go-src/usr/share/go-1.19/src/image/png/testdata";
const fs::path kGoImage = "go-x-image/usr/share/gocode/src/golang.org/x/image/testdata";

std::vector<fs::path> Files(const fs::path& folder, const std::string& ext, const std::string& prefix = "") {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(vrtest::TestData() / folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ext && name.rfind(prefix, 0) == 0) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A bitmap that no loader produces, to see that a failed load left it alone.
QImage Sentinel() {
    QImage image(3, 2, kSurfaceFormat);
    image.fill(qRgb(1, 2, 3));
    return image;
}

// Bit depth and colour type from a PNG file's IHDR.
std::pair<int, int> PngHeader(const fs::path& file) {
    const std::string bytes = vrtest::ReadFile(file);
    return {static_cast<unsigned char>(bytes.at(24)), static_cast<unsigned char>(bytes.at(25))};
}

QImage LoadPng(const fs::path& file) {
    TVrGraph graph;
    QImage image;
    graph.PNGLoadFile(file.string(), image);
    return image;
}

QImage LoadBmp(const fs::path& file) {
    TVrGraph graph;
    QImage image;
    graph.BMPLoadFile(file.string(), image);
    return image;
}

}  // namespace

TEST(PngSuite, EveryImageLoadsItsPixels) {
    // Every form a PNG may take loads, those without a row of the pixel-format
    // table (1- and 2-bit palette, 2-bit grey, 16-bit colour) in the nearest
    // form that has one; 16-bit colour is rounded to 8 bits, so it may be one
    // level off the reference, which keeps the high byte.
    const auto files = Files(kGoPng / "pngsuite", ".png");
    ASSERT_GE(files.size(), 30u) << "PngSuite missing below " << vrtest::TestData();
    int tableless = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto [depth, colorType] = PngHeader(file);
        PixelFormat format;
        bool monochrome;
        GetPixelFormat(format, monochrome, depth, colorType);
        if (format == PixelFormat::pfCustom) ++tableless;
        TVrGraph graph;
        QImage image = Sentinel();
        ASSERT_NO_THROW(graph.PNGLoadFile(file.string(), image));
        EXPECT_EQ(image.format(), kSurfaceFormat);
        auto expected = vrtest::ReadSng(fs::path(file).replace_extension(".sng"));
        ASSERT_TRUE(expected) << "unreadable SNG";
        const bool rounded = depth == 16 && (colorType & PNG_COLOR_MASK_COLOR) != 0;
        EXPECT_EQ(vrtest::ImageDifference(image, *expected, rounded ? 1 : 0), "");
    }
    EXPECT_GT(tableless, 5);  // the suite holds those forms
}

TEST(PngSuite, AdapterKeepsTheTableFormats) {
    struct Case {
        const char* file;
        QImage::Format format;
        int colors;
        bool interlaced;
    };
    const Case cases[] = {
        {"basn0g01.png", QImage::Format_Mono, 2, false},       // 1-bit grey
        {"basn0g04.png", QImage::Format_Indexed8, 16, false},  // 4-bit grey: grey ramp
        {"basn0g08.png", QImage::Format_Indexed8, 256, false},
        {"basn0g16.png", kSurfaceFormat, 0, false},            // 16-bit grey onto 32-bit rows
        {"basn3p04.png", QImage::Format_Indexed8, 16, false},  // 4-bit palette of 15 entries
        {"basn3p04-31i.png", QImage::Format_Indexed8, 16, true},
        {"basn2c08.png", kSurfaceFormat, 0, false},
        {"basn6a08.png", kSurfaceFormat, 0, false},
        // Forms without a row of their own, read as the nearest that has one.
        {"basn3p01.png", QImage::Format_Indexed8, 16, false},  // 1-bit palette: 4-bit
        {"basn3p02.png", QImage::Format_Indexed8, 16, false},  // 2-bit palette: 4-bit
        {"basn0g02.png", QImage::Format_Indexed8, 16, false},  // 2-bit grey: 4-bit grey ramp
        {"basn2c16.png", kSurfaceFormat, 0, false},            // 16-bit colour: 24-bit
        {"basn6a16.png", kSurfaceFormat, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TVrPNG png;
        ASSERT_NO_THROW(png.LoadFromFile((vrtest::TestData() / kGoPng / "pngsuite" / c.file).string()));
        EXPECT_EQ(png.GetBitmap().format(), c.format);
        EXPECT_EQ(png.GetPalette().size(), c.colors);
        EXPECT_EQ(png.Interlace, c.interlaced);
    }
}

TEST(GoPng, DamagedFilesFailWithTheFileNamed) {
    const auto files = Files(kGoPng, ".png", "invalid-");
    ASSERT_GE(files.size(), 5u);
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (name == "invalid-palette.png") continue;  // readable, below
        SCOPED_TRACE(name);
        TVrGraph graph;
        QImage image = Sentinel();
        try {
            graph.LoadGraphicData(file.string(), image);
            ADD_FAILURE() << "loaded";
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_EQ(vrtest::ImageDifference(image, Sentinel()), "");
    }
}

// Pixels that name a palette entry past the PLTE come out black, as in Go's
// own reader test for this file.
TEST(GoPng, PaletteIndexPastThePaletteIsBlack) {
    const QImage image = LoadPng(vrtest::TestData() / kGoPng / "invalid-palette.png");
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xFF, 0, 0));  // entry 0 of the PLTE
}

TEST(GoPng, InterlacedTwinsDecodeAlike) {
    const std::pair<const char*, const char*> twins[] = {
        {"benchRGB.png", "benchRGB-interlace.png"},
        {"gray-gradient.png", "gray-gradient.interlaced.png"},
    };
    for (const auto& [plain, interlaced] : twins) {
        SCOPED_TRACE(interlaced);
        TVrPNG a, b;
        a.LoadFromFile((vrtest::TestData() / kGoPng / plain).string());
        b.LoadFromFile((vrtest::TestData() / kGoPng / interlaced).string());
        EXPECT_FALSE(a.Interlace);
        EXPECT_TRUE(b.Interlace);
        EXPECT_EQ(vrtest::ImageDifference(b.GetBitmap(), a.GetBitmap()), "");
    }
}

TEST(GoImageBmp, EveryBmpMatchesItsPngTwin) {
    const auto files = Files(kGoImage, ".bmp");
    ASSERT_GE(files.size(), 4u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const QImage bmp = LoadBmp(file);
        const QImage png = LoadPng(fs::path(file).replace_extension(".png"));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(vrtest::ImageDifference(bmp, png), "");
    }
}
