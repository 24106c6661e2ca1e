// The player program itself: what its command line answers without a window.

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

TEST(Brisel, CommandLineAnswersWithoutOpeningTheWindow) {
    vrtest::TempDir dir;
    const std::string out = (dir / "out").string();
    const std::string err = (dir / "err").string();
    const struct {
        const char* args;
        int status;
        const char* text;  // expected on standard output (0) or error (2)
    } cases[] = {
        {"--help", 0, "--game DIR"},
        {"--version", 0, "brisel "},
        {"--game /no/such/folder", 2, "no game folder"},
        {"--frobnicate", 2, "unknown option"},
        {"opn", 2, "unknown argument"},
    };
    for (const auto& c : cases) {
        const int rc = std::system(
            (std::string(VARNELO_BRISEL) + " " + c.args + " > '" + out + "' 2> '" + err + "'").c_str());
        EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.args;
        const std::string text = vrtest::ReadFile(c.status == 0 ? out : err);
        EXPECT_NE(text.find(c.text), std::string::npos) << c.args << ": " << text;
    }
}
