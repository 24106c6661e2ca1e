// Runs the real vrtool program on pictures.

#include "engine/images/TVrGraph.h"
#include "engine/images/bmp_codec.h"
#include "tests/images/image_compare.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

using namespace vr;

namespace {

vrtest::ToolResult VrtoolImage(const std::string& args, const vrtest::TempDir& dir) {
    return vrtest::Vrtool("image " + args, dir);
}

// Reads the tool's output through the engine's own loader. A file that does not load is recorded
// as a failure but does not end the test; the caller then gets the image as the loader left it.
QImage Load(const std::filesystem::path& file) {
    TVrGraph graph;
    QImage image;
    EXPECT_TRUE(graph.LoadGraphicData(file.string(), image)) << file;
    return image;
}

}  // namespace

// A chain through every format ends with the picture it started with; the
// options land in the files.
TEST(VrtoolImage, ConvertsThroughEveryFormat) {
    vrtest::TempDir dir;
    const std::string d = dir.path().string() + "/";
    const QImage picture = vrtest::PatternImage(41, 17, 4);
    const QByteArray bmp = EncodeBmp(picture);
    dir.Write("start.bmp", std::string(bmp.constData(), bmp.size()));
    // Each step reads what the step before it wrote. The mixed letter case of the extensions shows
    // that the format is chosen regardless of it.
    const char* steps[][3] = {
        {"start.bmp", "a.GEF", "--gef-png --interlace"},
        {"a.GEF", "b.png", "--interlace"},
        {"b.png", "c.ggf", ""},
        {"c.ggf", "d.gef", ""},
        {"d.gef", "e.PNG", ""},
        {"e.PNG", "end.Bmp", ""},
    };
    for (const auto& step : steps) {
        vrtest::ToolResult r = VrtoolImage(d + step[0] + " " + d + step[1] + " " + step[2], dir);
        // Ends the test on failure, since every later step would lack its input.
        ASSERT_EQ(r.status, 0) << step[0] << " -> " << step[1] << ": " << r.err;
        EXPECT_EQ(vrtest::ImageDifference(Load(dir / step[1]), picture), "") << step[1];
    }
    const std::string gef = vrtest::ReadFile(dir / "a.GEF");
    // The embedded picture begins after a 12-byte GEF header.
    EXPECT_EQ(gef.substr(12, 4), "\x89PNG");
    // In a PNG the interlace byte is at offset 28: 8 bytes of signature, 8 of chunk length and
    // type, then 12 of IHDR fields before it.
    EXPECT_EQ(gef[12 + 28], 1);  // Adam7
    EXPECT_EQ(vrtest::ReadFile(dir / "b.png")[28], 1);
    // Without --gef-png the embedded picture is a BMP.
    EXPECT_EQ(vrtest::ReadFile(dir / "d.gef").substr(12, 2), "BM");
}

TEST(VrtoolImage, ErrorsAreOneLineWithTheirStatus) {
    vrtest::TempDir dir;
    const std::string d = dir.path().string() + "/";
    const QByteArray bmp = EncodeBmp(vrtest::PatternImage(4, 4));
    dir.Write("ok.bmp", std::string(bmp.constData(), bmp.size()));
    dir.Write("cut.bmp", std::string(bmp.constData(), bmp.size() - 7));
    // BMP bytes under a PNG name: the reader is chosen by extension, so the signature check has to
    // refuse them.
    dir.Write("fake.png", std::string(bmp.constData(), bmp.size()));
    // The length 12 is given because the literal holds zero bytes, at the first of which it would
    // otherwise end.
    dir.Write("v2.gef", std::string("\0\x02\0\0\4\0\0\0\4\0\0\0", 12) + std::string(bmp.constData(), bmp.size()));
    struct Case {
        std::string args;
        std::string message;
        int status;  // 1 the work failed, 2 the command line is wrong
    };
    const Case cases[] = {
        {d + "missing.bmp " + d + "out.png", "no such file", 1},
        {d + "ok.bmp " + d + "out.jpg", "unknown extension", 2},
        {d + "cut.bmp " + d + "out.png", "cut.bmp: the BMP file is cut short", 1},
        {d + "fake.png " + d + "out.bmp", "no PNG signature", 1},
        {d + "v2.gef " + d + "out.bmp", "version 0x0100", 1},
        {d + "ok.bmp " + d + "out.png --gef-png", "--gef-png needs", 2},
        {d + "ok.bmp " + d + "out.gef --interlace", "--interlace needs", 2},
        {d + "ok.bmp " + d + "no/folder/out.png", "cannot write", 1},
        {d + "ok.bmp " + d + "out.png --fast", "unknown option", 2},
        {d + "ok.bmp", "usage", 2},
    };
    for (const auto& c : cases) {
        vrtest::ToolResult r = VrtoolImage(c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        // One newline in all: the message is a single, terminated line, including the usage case.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Several of the failing commands name out.png as output; none may leave a file there.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}
