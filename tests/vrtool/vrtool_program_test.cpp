// What vrtool itself answers before any subcommand runs.

#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <string>

TEST(VrtoolProgram, AnswersItsOwnOptionsWithTheirStatus) {
    vrtest::TempDir dir;
    const struct {
        const char* args;
        int status;
        const char* out;  // the start of standard output
        const char* err;  // the start of standard error
    } cases[] = {
        {"--version", 0, "vrtool " VARNELO_VERSION "\n", ""},
        {"--help", 0, "usage: vrtool COMMAND", ""},
        {"pack --help", 0, "usage: vrtool pack IN OUT", ""},
        {"unpack --help", 0, "usage: vrtool unpack IN OUT", ""},
        {"info -h", 0, "usage: vrtool info GAME_DIR", ""},
        // Each subcommand reads its command line the same way and says what
        // is wrong with it the same way.
        {"image --frob a.bmp b.png", 2, "", "vrtool image: unknown option '--frob' (see vrtool image --help)\n"},
        {"lint --format", 2, "", "vrtool lint: --format needs a value (see vrtool lint --help)\n"},
        {"lint --format=xml game", 2, "", "vrtool lint: unknown format 'xml' (see vrtool lint --help)\n"},
        {"unpack a.gcs", 2, "", "vrtool unpack: usage: vrtool unpack IN OUT"},
        // Nothing to do is a wrong command line: the help goes to standard error.
        {"", 2, "", "usage: vrtool COMMAND"},
        {"--frobnicate", 2, "", "vrtool: unknown command '--frobnicate'"},
    };
    for (const auto& c : cases) {
        const vrtest::ToolResult r = vrtest::Vrtool(c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << c.args << ": " << r.out;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << ": " << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "") << c.args;
        }
    }
}
