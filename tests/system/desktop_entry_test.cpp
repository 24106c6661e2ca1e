// Exec lines of desktop entries: every argument arrives as written.

#include "common/system/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vr::desktop;

TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscaped) {
    const struct {
        std::string arg;
        std::optional<std::string> inFile;  // as written into the file
    } cases[] = {
        {"/usr/bin/brisel", "\"/usr/bin/brisel\""},
        {"my game", "\"my game\""},
        {"'single'", "\"'single'\""},
        // Escaped for the quoting, then the backslash again as a string value.
        {"say \"hi\"", "\"say \\\\\"hi\\\\\"\""},
        {"$HOME", "\"\\\\$HOME\""},
        {"`id`", "\"\\\\`id\\\\`\""},
        {"a\\b", "\"a\\\\\\\\b\""},
        // A field code is no field code when doubled.
        {"100%f", "\"100%%f\""},
        {"ゲーム", "\"ゲーム\""},
        {"", "\"\""},
        // No safe form in a desktop file.
        {"line\nbreak", std::nullopt},
        {"tab\there", std::nullopt},
        {std::string("\x82\xa0 shift_jis"), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecArgument(c.arg), c.inFile) << c.arg;
}

TEST(DesktopEntry, ExecLineJoinsQuotedArgumentsOrRefusesThemAll) {
    EXPECT_EQ(ExecLine({"/opt/b", "--game", "/g g"}), "\"/opt/b\" \"--game\" \"/g g\"");
    EXPECT_EQ(ExecLine({"/opt/b", "--game", "/g\rg"}), std::nullopt);
}

TEST(DesktopEntry, StringValuesEscapeBackslashAndLineBreaks) {
    EXPECT_EQ(EntryString("a\\b\nc\td\re"), "a\\\\b\\nc\\td\\re");
}

TEST(DesktopEntry, ReadingUndoesTheStringEscapes) {
    for (const std::string text : {"plain", "a\\b", "line\nnext\ttab\rcr", "trailing\\"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vr::desktop::ReadEntryString(vr::desktop::EntryString(text)), text);
    }
    EXPECT_EQ(vr::desktop::ReadEntryString("a\\sb\\q"), "a b\\q");
}

TEST(DesktopEntry, ValuesOfTheMainGroupOnly) {
    const auto values = vr::desktop::EntryValues(
        "# comment\n[Desktop Entry]\nType = Link\nName[ja]=名前\nName=x\n"
        "Name=second\n\n[Desktop Action a]\nURL=file:///other\n");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::map<std::string, std::string, std::less<>>{{"Type", "Link"}, {"Name", "x"}}));
    EXPECT_FALSE(vr::desktop::EntryValues("Type=Link\n"));
}
