// Runs the real vrtool program.

#include "engine/script/core/TVrBinIO.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::Vrtool;

// Each step reads the file the step before it wrote: text is packed to .GCS, unpacked to .bin,
// then unpacked again to text. The ASSERTs stop the test at the first step that fails, as the next
// would have no input.
TEST(VrtoolPack, RoundTripsThroughEveryForm) {
    vrtest::TempDir dir;
    const std::string d = dir.path().string() + "/";
    dir.Write("opn.txt", "**sec1-1 ;start\r\nhello\r\n\r\n\r\n>>\r\n");
    ASSERT_EQ(Vrtool("pack " + d + "opn.txt " + d + "opn.GCS", dir).status, 0);
    ASSERT_EQ(Vrtool("unpack " + d + "opn.GCS " + d + "opn.bin", dir).status, 0);
    ASSERT_EQ(Vrtool("unpack " + d + "opn.bin " + d + "back.TXT", dir).status, 0);
    // The text does not come back byte for byte: the comment ";start" is gone but the space before
    // it stays, and the two blank lines after "hello" have become one.
    EXPECT_EQ(vrtest::ReadFile(dir / "back.TXT"), "**sec1-1 \r\nhello\r\n\r\n>>\r\n");
}

TEST(VrtoolPack, ErrorsAreOneLineWithTheirStatus) {
    vrtest::TempDir dir;
    const std::string d = dir.path().string() + "/";
    dir.Write("damaged.gcs", "\x1f\x8b\x08\x00 not really");
    dir.Write("ok.txt", "x");
    struct Case {
        std::string args;
        std::string message;
        int status;  // 1 the work failed, 2 the command line is wrong
    };
    // ok.doc is not written by the test, yet its case expects "unknown extension" with status 2
    // and not "no such file" with 1: the names are judged before the input is opened.
    const Case cases[] = {
        {"pack " + d + "missing.txt " + d + "out.bin", "no such file", 1},
        {"pack " + d + "ok.txt " + d + "out.dat", "unknown extension", 2},
        {"pack " + d + "ok.doc " + d + "out.bin", "unknown extension", 2},
        {"unpack " + d + "damaged.gcs " + d + "out.txt", "damaged", 1},
        {"pack " + d + "ok.txt", "usage", 2},
        {"frobnicate", "unknown command", 2},
    };
    for (const auto& c : cases) {
        vrtest::ToolResult r = Vrtool(c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A failed command leaves no output behind: out.txt was the target of the damaged unpack,
    // out.bin that of the packs from missing.txt and ok.doc.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bin"));
}
