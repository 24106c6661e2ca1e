/*
 * Checks how script lines are split into named sections and how a section is then found by name.
 * Index sets the lines of a ScriptCore and rebuilds its table with MakeIndexTable; the last test
 * gets there through LoadScriptFile. Line numbers count from 0, with a section's start just after
 * its header and its end exclusive. Lookups share SectionIndex: GetScriptOffset starts there and
 * moves it on a hit, so earlier calls decide which of several equal names is found.
 */
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace vr;

namespace {

struct Section {
    std::string name;
    std::int32_t start, end;
};

// Uses EXPECT because a Google Test ASSERT needs a function that returns void.
std::vector<Section> Index(ScriptCore& script, StringList lines) {
    script.ScriptLines = TextLines(lines);
    script.MakeIndexTable();
    std::vector<Section> out;
    for (std::int32_t i = 0; i < script.SectionCount; ++i) {
        const auto* r = script.SeekOffset(i);
        EXPECT_EQ(r->LineCount, r->EndLine - r->StartLine);
        out.push_back({std::string(script.SectionHeader(*r)), r->StartLine, r->EndLine});
    }
    return out;
}

bool operator==(const Section& a, const Section& b) { return a.name == b.name && a.start == b.start && a.end == b.end; }

}  // namespace

TEST(MakeIndexTable, HeadersCommentsAndEmptyNames) {
    struct Case {
        const char* what;
        StringList lines;
        std::vector<Section> sections;
    };
    const Case cases[] = {
        {"two sections", {"**sec1-1", "x", "**sec1-2", "y"}, {{"sec1-1", 1, 2}, {"sec1-2", 3, 4}}},
        {"no header", {"a", "b"}, {}},
        {"empty script", {}, {}},
        {"comment after header", {"**sec2 ;note", "x"}, {{"sec2", 1, 2}}},
        {"commented-out header", {";**old", "**new"}, {{"new", 2, 2}}},
        {"empty header ends the section before it", {"**a", "x", "**", "y", "**b"}, {{"a", 1, 2}, {"b", 5, 5}}},
        {"lines before the first header", {"x", "**a", "y"}, {{"a", 2, 3}}},
        {"header text keeps its arguments", {"**Sec3 bg01"}, {{"Sec3 bg01", 1, 1}}},
    };
    for (const auto& c : cases) {
        ScriptCore script;
        EXPECT_EQ(Index(script, c.lines), c.sections) << c.what;
    }
}

TEST(MakeIndexTable, HeaderTextIsCutTo64BytesAndAtAZeroByte) {
    const std::string h64(64, 'h');
    struct Case {
        const char* what;
        std::string header;
        std::vector<Section> sections;
    };
    using namespace std::string_literals;
    // The comment and the blanks before it go first, then at most 64 bytes are kept: 60 letters,
    // three blanks and a note leave 60 bytes.
    const Case cases[] = {
        {"64 bytes stay whole", "**" + h64, {{h64, 1, 1}}},
        {"70 bytes keep 64", "**" + h64 + "tail01", {{h64, 1, 1}}},
        {"the cut ignores the comment after it", "**" + h64 + "xx ;note", {{h64, 1, 1}}},
        {"a comment and its blanks go first", "**" + std::string(60, 'h') + "   ;note", {{std::string(60, 'h'), 1, 1}}},
        // The cut counts bytes: it may fall inside a double-byte character.
        {"a two-byte character across the cut",
         "**" + std::string(63, 'a') +
             "\x82\xA0"
             "b",
         {{std::string(63, 'a') + "\x82", 1, 1}}},
        {"a zero byte ends the text", "**ab\0cd"s, {{"ab", 1, 1}}},
        {"a zero byte first leaves no name", "**\0cd"s, {}},
        {"\"**\" inside the line: the text still starts at its third byte", "ab**cd", {{"**cd", 1, 1}}},
    };
    for (const auto& c : cases) {
        ScriptCore script;
        EXPECT_EQ(Index(script, {c.header}), c.sections) << c.what;
        tagSCRIPTDATA record{};
        // The name is found by the first token of what was kept.
        if (!c.sections.empty()) {
            // None of these kept texts holds a blank, so find gives npos and substr returns the
            // whole text. The lookup returns the section's first line, 1, not its index, 0.
            const std::string name = c.sections[0].name.substr(0, c.sections[0].name.find(' '));
            EXPECT_EQ(script.GetScriptOffset(name.c_str(), record), 1) << c.what;
        }
    }
    ScriptCore script;
    Index(script, {"**a"});
    // With one section only index 0 exists; either side of it gives null.
    EXPECT_EQ(script.SeekOffset(1), nullptr);
    EXPECT_EQ(script.SeekOffset(-1), nullptr);
}

TEST(GetScriptOffset, SearchesForwardFromTheLastFound) {
    ScriptCore script;
    Index(script, {"**sec1-1", "x", "**sec1-2", "y", "**Sec3 bg01", "z", "**sec1-1", "w"});
    tagSCRIPTDATA record{};
    EXPECT_EQ(script.GetScriptOffset("sec3", record), 5);
    EXPECT_EQ(script.SectionIndex, 2);
    EXPECT_EQ(script.SectionHeader(record), "Sec3 bg01");
    // The earlier sec1-1 lies behind: the later one of the same name is found.
    EXPECT_EQ(script.GetScriptOffset("SEC1-1", record), 7);
    EXPECT_EQ(script.PrevSectionIndex, 2);
    EXPECT_EQ(script.GetScriptOffset("sec1-2", record), -1);
    // A miss neither moves SectionIndex nor wraps round to the top, so sec1-2 at index 1 stays out
    // of reach until the index is set back.
    EXPECT_EQ(script.SectionIndex, 3);
    script.SectionIndex = 0;
    EXPECT_EQ(script.GetScriptOffset("sec1-1", record), 1);
}

TEST(GetScriptOffset, NamesMatchByFirstTokenIgnoringTheCaseOfAsciiLetters) {
    ScriptCore script;
    // "\x83\x41" is "ア": its second byte is "A", which has no case there
    // ("\x83\x61" is "ヂ"); "\x95\x5C\x8E\xA6" is "表示", whose second byte
    // is the backslash byte. "**;note" has no name: it only ends the section
    // before it.
    Index(script, {"**Alpha,x", "**\tbeta\tgamma", "**;note", "**\x83\x41", "**alpha", "**ALPHA",
                   "**\x95\x5C\x8E\xA6"
                   "Ab"});
    ASSERT_EQ(script.SectionCount, 6);
    struct Case {
        const char* name;
        std::int32_t from, line;  // the section's first line, or -1
    };
    const Case cases[] = {
        {"alpha", 0, 1},
        {"ALPHA", 1, 5},
        {"Alpha", 4, 6},
        {"alpha", 5, -1},
        {"beta", 0, 2},
        {"gamma", 0, -1},  // only the first token names a section
        {";note", 0, -1},
        {"note", 0, -1},
        {"\x83\x41", 0, 4},
        {"\x83\x61", 0, -1},
        {"\x83\x41", 3, -1},
        {"\x95\x5C\x8E\xA6"
         "aB",
         0, 7},
        {"\x95\x5C\x8E\xA6", 0, -1},
        {"", 0, -1},
        {"alpha,x", 0, -1},
        {"alph", 0, -1},
    };
    for (const Case& c : cases) {
        tagSCRIPTDATA record{};
        script.SectionIndex = c.from;
        EXPECT_EQ(script.GetScriptOffset(c.name, record), c.line) << c.name << " from " << c.from;
    }
    EXPECT_TRUE(script.HasSection("BETA"));
    EXPECT_FALSE(script.HasSection("gamma"));
    EXPECT_FALSE(script.HasSection(""));
}

TEST(GetScriptOffset, ManySectionsOfOneNameAreFoundInOrder) {
    ScriptCore script;
    StringList lines;
    for (int i = 0; i < 3000; ++i) lines.push_back(i % 3 == 0 ? "**loop" : "**s" + std::to_string(i));
    Index(script, lines);
    tagSCRIPTDATA record{};
    for (std::int32_t from : {0, 1, 2, 3, 1500, 2997, 2998}) {
        script.SectionIndex = from;
        const std::int32_t expected = from <= 2997 ? ((from + 2) / 3) * 3 + 1 : -1;
        EXPECT_EQ(script.GetScriptOffset("LOOP", record), expected) << from;
    }
}

TEST(GetNextTag, GivesTheFollowingHeaderText) {
    ScriptCore script;
    Index(script, {"**sec1-1", "x", "**Mio smile", "y", "**last"});
    tagSCRIPTDATA record{};
    ASSERT_EQ(script.GetScriptOffset("sec1-1", record), 1);
    std::string next = "unchanged";
    // The caller gets the whole header text, not just its first token. SectionIndex moves to the
    // following section, so the search for Mio below starts right on it.
    EXPECT_EQ(script.GetNextTag("sec1-1", next), 1);
    EXPECT_EQ(next, "Mio smile");
    EXPECT_EQ(script.SectionIndex, 1);
    ASSERT_EQ(script.GetScriptOffset("Mio", record), 3);
    ASSERT_EQ(script.GetScriptOffset("last", record), 5);
    next = "unchanged";
    EXPECT_EQ(script.GetNextTag("last", next), -1);
    EXPECT_EQ(next, "unchanged");
    EXPECT_EQ(script.GetNextTag("nothing", next), -1);
}

TEST(LoadScriptFile, LoadsFromTheScriptFolderAndLogs) {
    vrtest::TempDir dir;
    dir.Write("Script/OPN.txt", "**sec1-1\r\nhello\r\n");
    debuglog::Start("t", dir.path());
    ScriptCore script;
    // On disk the names are Script and OPN.txt. The load has to find them through a backslash and
    // in lower case, and add the extension itself.
    script.GameConfig.ScriptPath = dir.path().string() + "\\script";
    ASSERT_TRUE(script.LoadScriptFile("opn"));
    EXPECT_EQ(script.SectionCount, 1);
    // A failed load also drops the lines and the table of the script loaded before.
    EXPECT_FALSE(script.LoadScriptFile("none"));
    EXPECT_TRUE(script.ScriptLines.empty());
    EXPECT_EQ(script.SectionCount, 0);
    const auto log = debuglog::FilePath();
    debuglog::Close();
    const std::string text = vrtest::ReadFile(log);
    EXPECT_NE(text.find("ロードシナリオファイル：opn\n"), std::string::npos);
    // The log gives the name as it was asked for, not as it is on disk.
    EXPECT_NE(text.find("\\script\\opn 完了！\n"), std::string::npos);
    EXPECT_NE(text.find("ロードシナリオファイル：none\n"), std::string::npos);
}
