// The player's command line.

#include "engine/ui/command_line.h"

#include <gtest/gtest.h>

using vr::ui::ParseCommandLine;

TEST(CommandLine, Cases) {
    // One command line and what parsing it should give. With error set, the other expectations are
    // not compared.
    struct Case {
        std::vector<std::string> args;
        // No value means that no game was named, which differs from naming one with an empty path.
        std::optional<std::string> game;
        bool debug;
        std::string script, section;
        bool error;
    };
    // Bare words are a script and then a section, and they need the debug switch: "opn" alone is
    // an error, and so is a third word after -D. A missing value for --game and an unknown option
    // are errors too.
    const Case cases[] = {
        {{}, std::nullopt, false, "", "", false},
        {{"--game", "/g"}, "/g", false, "", "", false},
        {{"--game=/g", "-D"}, "/g", true, "", "", false},
        {{"-d", "opn2", "sec5"}, std::nullopt, true, "opn2", "sec5", false},
        {{"--game", "/g", "-D", "opn2"}, "/g", true, "opn2", "", false},
        {{"-D", "a", "b", "c"}, std::nullopt, false, "", "", true},
        {{"opn"}, std::nullopt, false, "", "", true},
        {{"--game"}, std::nullopt, false, "", "", true},
        {{"--fullscreen"}, std::nullopt, false, "", "", true},
        {{"--install-desktop-entry", "--game", "/g"}, "/g", false, "", "", false},
        // An entry is for one game, named.
        {{"--install-desktop-entry"}, std::nullopt, false, "", "", true},
    };
    for (const Case& c : cases) {
        const auto line = ParseCommandLine(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        // A non-empty Error is what marks failure; the wording of the message is left open.
        EXPECT_EQ(!line.Error.empty(), c.error) << what;
        if (c.error) continue;
        EXPECT_EQ(line.Game, c.game) << what;
        EXPECT_EQ(line.Debug, c.debug) << what;
        EXPECT_EQ(line.Script, c.script) << what;
        EXPECT_EQ(line.Section, c.section) << what;
    }
    EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).Version);
    EXPECT_TRUE(ParseCommandLine({"--game=/g", "--install-desktop-entry"}).InstallDesktopEntry);
    // Paired with the line above, this shows that the flag comes from the switch and not from
    // naming a game.
    EXPECT_FALSE(ParseCommandLine({"--game=/g"}).InstallDesktopEntry);
    EXPECT_TRUE(ParseCommandLine({"--watch", "-D", "opn2"}).Watch);
    EXPECT_FALSE(ParseCommandLine({"--game=/g"}).Watch);
}
