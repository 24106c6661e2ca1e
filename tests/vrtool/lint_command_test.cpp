// vrtool lint and vrtool info, run as the real program on small games in
// temporary folders. Each case is a script that shows one trap and the
// exact diagnostics the linter must print for it.

#include "common/platform/sjis.h"
#include "engine/script/core/TVrBinIO.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using vrtest::Vrtool;

namespace {

// Small games are written into temporary folders, the real vrtool runs on them, and its output is
// split into lines and compared with what is expected. One table of cases drives the main lint
// test, and a second test asks the tool for its list of checks and demands that each one turns up
// in that table, so a new check needs a case. The other tests cover the summary, the JSON form,
// exit statuses, encoded scripts and the info report. The configuration here fixes the folder
// names and the start at section s1 of script opn, on which the expected texts depend.
constexpr const char* kConfig =
    "ScriptPath=\\script\r\nGraphicsPath=\\grp\r\nSePath=\\se\r\nStartUpFile=opn\r\nStartUpTag=s1\r\n";

// Lines joined with CR LF, converted from UTF-8 to Shift_JIS as games have them.
std::string Script(const std::string& utf8) {
    // getline takes off the line feed, and each line gets CR LF back, the last one too even if the
    // input had no line end there. An empty line in the middle stays as an empty line, which the
    // blank-line case needs.
    std::string text;
    std::istringstream in(utf8);
    for (std::string line; std::getline(in, line);) text += vr::sjis::FromUtf8(line) + "\r\n";
    return text;
}

// `other`, when given, is a second script, script/other.txt.
std::string Game(const vrtest::TempDir& dir, const std::string& opn, bool convert = true, const std::string& other = {},
                 bool config = true) {
    // Left out for the case of a folder without configuration; the remaining files are written all
    // the same, so only the SYSCFG is missing.
    if (config) dir.Write("game/SYSCFG.TXT", kConfig);
    // The one picture of these games. Cases refer to it as "bg", "BG" and "BG.bmp" and expect no
    // missing-file report, so the look-up has to ignore letter case and supply the extension.
    dir.Write("game/grp/bg.BMP", "not really a picture: only its name counts");
    // Likewise the only sound, which the scripts name as "door" or "DOOR". An empty file is
    // enough, as nothing plays it.
    dir.Write("game/se/door.wav", "");
    // Unconverted text is for cases whose very subject is the bytes: broken Shift_JIS, half a
    // character at a line's end, or UTF-8 left as it is.
    dir.Write("game/script/opn.txt", convert ? Script(opn) : opn);
    // An empty string means no second script, so an empty other.txt cannot be asked for this way.
    // This one is always converted.
    if (!other.empty()) dir.Write("game/script/other.txt", Script(other));
    // The path comes back in single quotes, ready to be put into a command line for Vrtool.
    return "'" + (dir / "game").string() + "'";
}

// One row of the table. The members with defaults may be left off the end of a row, but not
// skipped: a row that sets `other` has to spell out `convert` before it.
struct Case {
    // Serves only to name the row in failure messages. Whether a check counts as covered is
    // decided by the bracketed names in `expected`.
    const char* check;  // the class the case shows
    std::string script;
    // Added to the command line as it is. Rows use it to silence diagnostics that their script
    // also provokes but that are not their subject.
    std::string options;
    // Compared as a whole list, so a diagnostic too many or in another order fails the row just as
    // a missing one does.
    std::vector<std::string> expected;  // the diagnostics, in order, without the summary
    bool convert = true;                // false: the script's bytes are written as they are
    std::string other = {};             // a second script in the script folder
    bool config = true;                 // false: the folder has no SYSCFG
};

// Places in the expected texts are line and column, both counted from 1. In "++jump nowhere" the
// target follows seven characters, hence 2:8. For header-length, "s1 " and 65 letters make a
// header of 68 bytes; the player keeps 64, so the first lost byte is the 65th, which after the two
// asterisks stands in column 67. For too-many-choices, eleven words are given and ten are read, so
// 1 is dropped. When a message of the linter changes, its text must be changed here too.
const Case kCases[] = {
    {"unknown-target",
     "**s1\n++jump nowhere",
     "",
     {"script/opn.txt:2:8: error: jump target \"nowhere\" is not a section of script/opn.txt [unknown-target]"}},
    {"unreachable-target",
     "**s1\n>>nowait\n**s2\n<<select Again Stop\n>>s1\n>>s3\n**s3\n++end",
     "",
     {"script/opn.txt:5:3: error: branch \"s1\" is not a section of script/opn.txt from here on (sections are looked "
      "up from the current one on; \"s1\" is only before it, at line 1) [unreachable-target]"}},
    {"next-section",
     "**s1\nhello\n>>\n**Mio smile\nhi\n>>\n**s2\n++end",
     "-Wno-unreachable-section",
     {"script/opn.txt:3:1: error: \">>\" runs the next section by its whole header \"Mio smile\", which is more than "
      "a section name: the player finds no such section and stops [next-section]"}},
    {"next-section",
     "**s1\nhello\n>>",
     "",
     {"script/opn.txt:3:1: error: \">>\" in the last section of script/opn.txt: there is no next section, so the "
      "next tick finds none and the player stops [next-section]"}},
    {"dead-end",
     "**s1\nhello",
     "-Wno-text-without-wait",
     {"script/opn.txt:1:1: error: nothing in section \"s1\" names a section to run next (no \">>\", jump, choice or "
      "end): the next tick finds none and the player stops [dead-end]"}},
    {"dead-end",
     "**s1\n++changesec opn",
     "",
     {"script/opn.txt:2:13: error: changesec does not choose a section, and no \">>\" line before it in this section "
      "names one: the new script is searched for an empty name and the player stops [dead-end]"}},
    {"missing-config",
     "**s1\n++end",
     "",
     {"SYSCFG: error: the game folder has no configuration (SYSCFG.GCS, .BIN or .TXT): the player runs with empty "
      "settings [missing-config]",
      "SYSCFG: error: the start-up script \"opn\" is not in the script folder [missing-script]"},
     true,
     {},
     false},
    {"missing-script",
     "**s1\n>>s9\n++changesec nofile",
     "",
     {"script/opn.txt:3:13: error: script \"nofile\" is not in the script folder [missing-script]"}},
    {"missing-file",
     "**s1\n<<back BG\n<<back nope\n--se DOOR\n++end",
     "",
     {"script/opn.txt:3:8: error: picture \"nope\" is not in the GraphicsPath folder (tried .BMP, .PNG, .GGF, .GEF) "
      "[missing-file]"}},
    // "draw" names pictures from the first word that is no number on, read
    // as "load" reads them; sprite numbers name no file.
    {"missing-file",
     "**s1\n<<draw 0 bg 100 0 girl\n<<draw 1 bg 0 0 1\n<<draw 0 BG.bmp\n++end",
     "",
     {"script/opn.txt:2:19: error: picture \"girl\" is not in the GraphicsPath folder (tried .BMP, .PNG, .GGF, "
      ".GEF) [missing-file]"}},
    // Sprites are named as they were loaded, extension and all, letter case
    // aside; once a word of "out" is no sprite number, every word is a name.
    {"unknown-sprite",
     "**s1\n<<draw 0 bg.BMP\n<<out 0 BG.bmp\n<<out 0 2 bg\n<<out 0 1 2\n++end",
     "",
     {"script/opn.txt:4:9: warning: no \"load\", \"draw\" or sprite set of the game loads a picture as \"2\", so "
      "\"out\" finds no sprite of that name (once a word of the line is no sprite number, every word is a name) "
      "[unknown-sprite]",
      "script/opn.txt:4:11: warning: no \"load\", \"draw\" or sprite set of the game loads a picture as \"bg\", so "
      "\"out\" finds no sprite of that name [unknown-sprite]"}},
    {"media-name",
     "**s1\n--se door.ogg\n++end",
     "",
     {"script/opn.txt:2:6: warning: \"door.ogg\": only .mid and .wav files are played; this plays nothing "
      "[media-name]"}},
    {"message-command",
     "**s1\nWait -- what?\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:2:6: error: text line holds \"--\" and runs as a \"--\" command instead of being shown "
      "(prefixes are found anywhere in a line) [message-command]"}},
    {"prefix-order",
     "**s1\n--se a<<b\n++end",
     "",
     {"script/opn.txt:2:7: error: this \"--\" line holds \"<<\", which the player looks for first: it runs as a "
      "\"<<\" command [prefix-order]"}},
    {"keyword-inside",
     "**s1\n<<select Go_back Stay\n>>s2\n>>s3\n**s2\n++end\n**s3\n++end",
     "",
     {"script/opn.txt:2:13: error: this line runs as \"<<back\", not \"<<select\": keywords are found anywhere in a "
      "line, and \"back\" is tried before \"select\" [keyword-inside]",
      "script/opn.txt:2:18: error: picture \"Stay\" is not in the GraphicsPath folder (tried .BMP, .PNG, .GGF, .GEF) "
      "[missing-file]"}},
    {"keyword-inside",
     "**s1\n++jumps s2\n**s2\n++end",
     "-Wno-dead-end",
     {"script/opn.txt:2:3: error: \"jumps\" is no \"++\" command; the line runs as \"++jump\", found inside it "
      "[keyword-inside]"}},
    {"unknown-command",
     "**s1\n++Jump s2\n**s2\n++end",
     "-Wno-dead-end -Wno-unreachable-section",
     {"script/opn.txt:2:3: error: no \"++\" command in \"Jump s2\" (keywords are lower case and matched exactly): "
      "the line does nothing [unknown-command]"}},
    {"message-semicolon",
     "**s1\nabc ;note\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:2:5: warning: \";\" cuts this text line: the player shows only \"abc\" [message-semicolon]"}},
    {"unclosed-if",
     "**s1\n++if f1 == 1\nx\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:2:3: error: \"if\" without \"endif\" in its section: when false, the rest of the section is "
      "skipped; when true, the block stays open into the sections after it [unclosed-if]"}},
    {"nested-if",
     "**s1\n++if f1 == 0\n++if f2 == 0\n++endif\n++endif\n>>nowait\n**fin\n++end",
     "",
     {"script/opn.txt:3:3: error: \"if\" inside the \"if\" of line 2: blocks do not nest, and the inner \"endif\" "
      "ends both [nested-if]",
      "script/opn.txt:5:3: warning: \"endif\" without an open \"if\" in this section [stray-endif]"}},
    {"else-misuse",
     "**s1\n++if f1 == 1\nA\n++else ;note\nB\n++endif\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:4:1: error: the skip of a false \"if\" does not stop at this else: the line must be exactly "
      "\"++else\" (no blanks, text or comment around it) [else-misuse]"}},
    {"else-misuse",
     "**s1\n++else\nB\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:2:3: error: \"else\" without an open \"if\" in this section: it skips to the next \"endif\", "
      "or runs on [else-misuse]"}},
    {"condition-operator",
     "**s1\n++if f1 = 1\nA\n++endif\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:2:9: error: \"=\" is not an operator (==, !=, >, <, >=, <=): this \"if\" does nothing and the "
      "lines after it always run [condition-operator]"}},
    {"choice-count",
     "**s1\n<<select A B C\n>>a\n>>b\n**a\n++end\n**b\n++end",
     "",
     {"script/opn.txt:2:3: error: 3 choices but 2 branches (\">>name\" lines) in this section: choice k takes "
      "branch k [choice-count]"}},
    {"too-many-choices",
     "**s1\n<<select 1 2 3 4 5 6 7 8 9 10 11\n>>s2\n**s2\n++end",
     "-Wno-choice-count",
     {"script/opn.txt:2:3: error: a choice command reads ten words, leading ones included: 1 are dropped "
      "[too-many-choices]"}},
    {"text-without-wait",
     "**s1\nhello\n>>nowait\n**fin\n++end",
     "",
     {"script/opn.txt:2:1: warning: section \"s1\" has text but never waits for a click (no \">>\"), so the text is "
      "not shown [text-without-wait]"}},
    {"dead-line",
     "**s1\n++jump fin\nlost\n**fin\n++end",
     "",
     {"script/opn.txt:3:1: warning: this line never runs: the section ends at line 2, where the player leaves it "
      "[dead-line]"}},
    {"unreachable-section",
     "**s1\n>>nowait\n**s2\n++end\n**lonely\n++end",
     "",
     {"script/opn.txt:5:1: warning: no route of the game reaches section \"lonely\" [unreachable-section]"}},
    // A script nothing names is linted all the same.
    {"unreachable-script",
     "**s1\n++end",
     "",
     {"script/other.txt: warning: no route of the game reaches this script: neither the start-up script nor a "
      "script it leads to names it [unreachable-script]",
      "script/other.txt:2:8: error: picture \"nope\" is not in the GraphicsPath folder (tried .BMP, .PNG, .GGF, "
      ".GEF) [missing-file]"},
     true,
     "**o1\n<<back nope\n++end"},
    {"header-length",
     "**s1 " + std::string(65, 'x') + "\n++end",
     "",
     {"script/opn.txt:1:67: warning: the header is 68 bytes; the player keeps the first 64 [header-length]"}},
    {"header-collision",
     "**s1\n++jump " + std::string(64, 'a') + "\n**" + std::string(64, 'a') + "1\n++end\n**" + std::string(64, 'a') +
         "2\n++end",
     "-Wno-header-length -Wno-unreachable-section",
     {"script/opn.txt:5:3: error: cut to 64 bytes, this section's name is the one of line 3: only the first of them "
      "is found [header-collision]"}},
    {"flag-range",
     "**s1\n++set g1 = 5\n++set f-1 = 2\n++end",
     "",
     {"script/opn.txt:2:7: error: \"g1\" is not a flag (f0 to f9999): this \"set\" does nothing [flag-range]",
      "script/opn.txt:3:7: error: 'f-1' is not a flag: flags are f0 to f9999 [flag-range]"}},
    {"bad-number",
     "**s1\n++set f1 = abc\n<<flush x\n++end",
     "",
     {"script/opn.txt:2:12: error: \"abc\" is not a number, flag or colour: the player stops the section here with a "
      "conversion error [bad-number]",
      "script/opn.txt:3:9: error: \"x\" is not a number: the player stops the section here with a conversion error "
      "[bad-number]"}},
    {"value-range",
     "**s1\n++random f1 0\n++set f2 = 4 / 0\n++end",
     "",
     {"script/opn.txt:2:13: error: a maximum of 0 has no value: the player stops the section here [value-range]",
      "script/opn.txt:3:16: error: division by 0 has no value: the player stops the section here [value-range]"}},
    {"save-caption",
     "**s1\n++svpoint opn s1 第1章－前編\n++svpoint opn s1\n++end",
     "",
     {"script/opn.txt:2:18: error: the caption holds \"－\", the mark of an empty slot: saving here clears the slot "
      "and writes no save file [save-caption]",
      "script/opn.txt:3:3: error: save point without a caption: a save shows the caption of the save point before, "
      "or none [save-caption]"}},
    {"invalid-sjis",
     "**s1\r\nab\xFF"
     "c\r\n>>\r\n**fin\r\n++end\r\n",
     "",
     {"script/opn.txt:2:3: error: a byte that is not Shift_JIS [invalid-sjis]"},
     false},
    {"split-character",
     "**s1\r\nab\x82\r\n>>\r\n**fin\r\n++end\r\n",
     "",
     {"script/opn.txt:2:3: error: the line ends in the first byte of a double-byte character [split-character]"},
     false},
    {"utf8-text",
     "**s1\r\nこんにちは\r\n>>\r\n**fin\r\n++end\r\n",
     "",
     {"script/opn.txt:2:1: error: this line is UTF-8 text; the player reads scripts as Shift_JIS and shows it "
      "garbled [utf8-text]"},
     false},
    {"blank-line",
     "**s1\nhello\n\n>>\n**fin\n++end",
     "",
     {"script/opn.txt:3:1: warning: an empty line in a section is an empty text line of it [blank-line]"}},
    {"number-default",
     "**s1\n++wait x\n>>nowait\n**fin\n++end",
     "",
     {"script/opn.txt:2:3: warning: the wait's time is not read as a number: it waits 0.5 s [number-default]"}},
    {"timeout-default",
     "**s1\n<<select_t 10 Yes No\n>>a\n>>b\n**a\n++end\n**b\n++end",
     "-Wno-choice-count",
     {"script/opn.txt:2:15: warning: select_t reads \"Yes\" as the section to run at the time-out (the word after the "
      "time is always the default), not as a choice [timeout-default]",
      "script/opn.txt:2:15: error: time-out section \"Yes\" is not a section of script/opn.txt [unknown-target]"}},
    {"wait-tag-unused",
     "**s1\n++wait 0 30 s2\n>>nowait\n**s2\n++end",
     "",
     {"script/opn.txt:2:13: warning: a plain wait (mode 0) never runs \"s2\"; a click wait needs a mode other than 0 "
      "[wait-tag-unused]"}},
    {"lone-if",
     "**s1\n++if f3\n++endif\n>>nowait\n**fin\n++end",
     "",
     {"script/opn.txt:2:6: warning: \"if f3\" is true when the value is 0 (a lone value is compared \"== 0\") "
      "[lone-if]"}},
    {"colour-name",
     "**s1\n++set f1 = cl_Pink\n++end",
     "",
     {"script/opn.txt:2:12: warning: \"cl_Pink\" is not a colour name: its value is 0 [colour-name]"}},
    {"set-operator",
     "**s1\n++set f1 = 4 % 2\n++end",
     "",
     {"script/opn.txt:2:14: warning: operator \"%\" is not +, -, * or /: the flag is left unchanged [set-operator]"}},
    {"flush-limit",
     "**s1\n<<flush 700\n++end",
     "",
     {"script/opn.txt:2:9: warning: a flush lasts at most 600 tenths of a second [flush-limit]"}},
};

// A line feed at the end of the text adds no empty last element, so the last element is the tool's
// last printed line. Empty text gives an empty vector, on which back() and pop_back() must not be
// called.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(VrtoolLint, EachCheckFindsItsTrap) {
    for (const Case& c : kCases) {
        // A new folder for each row: a second script or a SYSCFG left over from another row would
        // change what the linter finds.
        vrtest::TempDir dir;
        const std::string game = Game(dir, c.script, c.convert, c.other, c.config);
        const vrtest::ToolResult r = Vrtool("lint " + game + " " + c.options, dir);
        std::vector<std::string> lines = Lines(r.out);
        // An assertion and not an expectation, because removing the last element of an empty
        // vector is undefined. It ends the whole test, so the rows after it do not run.
        ASSERT_FALSE(lines.empty()) << c.check << ": " << r.err;
        lines.pop_back();  // the summary
        EXPECT_EQ(lines, c.expected) << c.check << "\n" << r.out << r.err;
        // The exit status is derived from the row's own texts: one error makes it 1, while
        // warnings alone leave it 0. The blank-line row, for example, expects 0 and the
        // unknown-target row 1.
        bool errors = false;
        // The colons around the word matter: they match the severity field and not a message that
        // merely speaks of a "conversion error".
        for (const auto& line : c.expected) errors |= line.find(": error: ") != std::string::npos;
        EXPECT_EQ(r.status, errors ? 1 : 0) << c.check;
    }
}

TEST(VrtoolLint, EveryCheckHasACase) {
    vrtest::TempDir dir;
    const vrtest::ToolResult r = Vrtool("lint --list", dir);
    // Without this, a failed call that printed nothing would give the loop no lines, and the test
    // would pass without having checked a name.
    ASSERT_EQ(r.status, 0);
    for (const std::string& line : Lines(r.out)) {
        // The name is the line's first word; a line without a blank is taken whole.
        const std::string name = line.substr(0, line.find(' '));
        bool covered = false;
        // The search goes through the expected diagnostics and not the rows' `check` names, so a
        // check may be covered by a row about something else: stray-endif appears only as the
        // second finding of the nested-if row. The brackets keep a name from matching as a part of
        // a longer one.
        for (const Case& c : kCases)
            for (const auto& expected : c.expected) covered |= expected.find("[" + name + "]") != std::string::npos;
        EXPECT_TRUE(covered) << name << " has no case";
    }
}

TEST(VrtoolLint, SummaryJsonAndSwitches) {
    vrtest::TempDir dir;
    // Three findings in one script: the unknown jump target is the error, while the cut text line
    // and the text that never waits for a click are the two warnings.
    const std::string game = Game(dir, "**s1\nabc ;note\n++jump nowhere");
    const vrtest::ToolResult text = Vrtool("lint " + game, dir);
    EXPECT_EQ(Lines(text.out).back(), "1 error, 2 warnings") << text.out;

    // With one of the two warnings silenced, two diagnostics and the summary remain. Each is a
    // JSON object on a line of its own, so the lines are parsed one by one and not as a single
    // document.
    const vrtest::ToolResult json = Vrtool("lint " + game + " --format json -Wno-message-semicolon", dir);
    EXPECT_EQ(json.status, 1);
    const auto lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 3u) << json.out;  // the error, the text warning, the summary
    const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(lines[0])).object();
    EXPECT_EQ(first.value("file").toString(), "script/opn.txt");
    EXPECT_EQ(first.value("line").toInt(), 2);
    EXPECT_EQ(first.value("severity").toString(), "warning");
    EXPECT_EQ(first.value("class").toString(), "text-without-wait");
    const QJsonObject summary = QJsonDocument::fromJson(QByteArray::fromStdString(lines[2])).object();
    // A silenced warning is not counted either: the summary has 1 warning here where the text run
    // had 2.
    EXPECT_EQ(summary.value("errors").toInt(), 1);
    EXPECT_EQ(summary.value("warnings").toInt(), 1);

    // The switches work on errors as well as warnings: with all three classes silenced nothing is
    // left to report, and the status falls to 0.
    EXPECT_EQ(Vrtool("lint " + game + " -Wno-unknown-target -Wno-message-semicolon -Wno-text-without-wait", dir).status,
              0);
    // Status 2 marks a call that could not be carried out, as opposed to 1 for errors found in a
    // game. The calls lack a folder, name one that does not exist, or give an unknown class,
    // format or switch.
    for (const std::string& bad :
         std::vector<std::string>{"lint", "lint /no/such/game", "lint " + game + " -Wno-such",
                                  "lint " + game + " --format xml", "lint " + game + " --frob"}) {
        const vrtest::ToolResult r = Vrtool(bad, dir);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("vrtool lint: "), std::string::npos) << bad;
    }
}

// The containers the player reads are read the same, and a script named on
// the command line is read even when nothing reaches it; the report is then
// kept to it.
TEST(VrtoolLint, ReadsEveryContainerAndNamedScripts) {
    vrtest::TempDir dir;
    const std::string game = Game(dir, "**s1\n>>nowait\n**s2\n++end");
    // The lines are plain ASCII, which is the same in Shift_JIS, so they need no conversion before
    // they are encoded.
    vr::StringList lines = {"**x1", "++jump gone", "**x2", "<<back nope", "++end"};
    dir.Write("game/script/extra.BIN", vr::TVrBinIO::EncodeBIN(lines));
    // The script is named without its extension, and the tool has to find extra.BIN by itself.
    // Nothing in opn leads to it, yet no unreachable-script warning is expected for a script that
    // was asked for. Its places count lines of the decoded text, so "gone" is at 2:8 just as it
    // would be in a .txt file.
    const vrtest::ToolResult r = Vrtool("lint " + game + " extra -Wno-unreachable-section", dir);
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            "script/extra.BIN:2:8: error: jump target \"gone\" is not a section of script/extra.BIN [unknown-target]",
            "script/extra.BIN:4:8: error: picture \"nope\" is not in the GraphicsPath folder (tried .BMP, .PNG, "
            ".GGF, .GEF) [missing-file]",
            "2 errors, 0 warnings"}))
        << r.out << r.err;
}

TEST(VrtoolLint, TheDemoGameIsClean) {
    vrtest::TempDir dir;
    // No check is switched off here, so a new check that fires on the demo, or a demo script that
    // falls into a trap, fails this test. The summary must be the only output.
    const vrtest::ToolResult r = Vrtool(std::string("lint '") + VARNELO_DEMO_GAME_DIR + "'", dir);
    EXPECT_EQ(r.out, "0 errors, 0 warnings\n");
    EXPECT_EQ(r.status, 0);
}

TEST(VrtoolInfo, ShowsSettingsFoldersAndCounts) {
    vrtest::TempDir dir;
    // The counts expected below follow from this game: one script with the sections s1 and s2, the
    // picture bg.BMP and the sound door.wav.
    const std::string game = Game(dir, "**s1\n>>nowait\n**s2\n++end");
    const vrtest::ToolResult r = Vrtool("info " + game, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // Texts are looked for anywhere in the output, so other lines may come and go. For the last
    // four only the label is asked, and what follows it is left open.
    for (const char* expected :
         {"start-up: script opn (script/opn.txt), section s1", "ScriptPath: \\script (script)", "MoviePath: not set",
          "counts: 1 scripts, 2 sections, 1 pictures, 1 music and sound files",
          "saves: ", "settings: ", "fonts: ", "soundfont: "}) {
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    }
    // A folder that does not exist counts as a wrong call and gives 2, whereas the existing folder
    // without a SYSCFG below gives 1.
    EXPECT_EQ(Vrtool("info /no/such/game", dir).status, 2);

    // A folder without SYSCFG is no game: said, and a failure, as in lint.
    std::filesystem::remove(dir / "game/SYSCFG.TXT");
    const vrtest::ToolResult none = Vrtool("info " + (dir / "game").string(), dir);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no SYSCFG"), std::string::npos) << none.err;
    // The refusal goes to standard error alone; no half-finished report may be printed before it.
    EXPECT_EQ(none.out, "");
}

// What the scripts play (two names of one movie or MIDI file count once, a
// sound that is a .wav not at all), and whether the soundfont and the FFmpeg
// libraries are where the player and the loader look.
TEST(VrtoolInfo, ReportsTheCodecsTheScriptsNeed) {
    vrtest::TempDir dir;
    // "op" and "OP.avi" are one movie, since letter case is ignored and the extension may be left
    // out, and the two spellings of theme.mid are one MIDI file. "door" finds door.wav and so adds
    // nothing to the MIDI count. Hence the "1 movie" and "1 MIDI file" below.
    const std::string game =
        Game(dir, "**s1\n<<aviplay op\n<<aviplay OP.avi\n--se theme.mid\n--se THEME.MID\n--se door\n>>\n**s2\n++end");
    // Empty files will do for the libraries and the soundfont, because the report tells only
    // whether they are present.
    dir.Write("libs/libavformat.so.61", "");
    dir.Write("libs/libavcodec.so.61", "");
    dir.Write("gm.sf2", "");
    struct Setting {
        std::string soundFont;
        std::string expected;
    };
    // The rows differ only in whether the soundfont exists. The count of MIDI files stays the
    // same, as it comes from the scripts.
    const Setting settings[] = {
        {(dir / "gm.sf2").string(),
         "soundfont: " + (dir / "gm.sf2").string() + " present (the scripts play 1 MIDI file)"},
        {(dir / "none.sf2").string(),
         "soundfont: " + (dir / "none.sf2").string() + " MISSING (the scripts play 1 MIDI file)"},
    };
    // The value is copied at once, because setenv may invalidate the pointer that getenv gave.
    // After that the pointer serves only to tell "was not set" from "was set".
    const char* oldLibraries = std::getenv("LD_LIBRARY_PATH");
    const std::string keptLibraries = oldLibraries ? oldLibraries : "";
    // The test's folder goes first so that its libraries are found before others, and the old
    // value is kept behind it. If there was none, no colon is added, since an empty entry in this
    // list stands for the current directory.
    setenv("LD_LIBRARY_PATH", ((dir / "libs").string() + (oldLibraries ? ":" + keptLibraries : "")).c_str(), 1);
    for (const Setting& setting : settings) {
        // Set in this process and inherited by the tool it starts, so it must be in place before
        // the call.
        setenv("VARNELO_SOUNDFONT", setting.soundFont.c_str(), 1);
        const vrtest::ToolResult r = Vrtool("info " + game, dir);
        // A missing soundfont is reported but is no failure: the status is 0 for both rows.
        EXPECT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        // Looks for a whole line equal to the text, which is stricter than a search within the
        // output: anything added to the line would fail it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), setting.expected), lines.end()) << r.out;
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "movies: none (the scripts play 1 movie); FFmpeg: libavformat present; libavcodec present"),
                  lines.end())
            << r.out;
    }
    unsetenv("VARNELO_SOUNDFONT");
    // The variables belong to the whole test process, so the old state is put back for the tests
    // that follow. One that was not set is removed again, not left behind as an empty string.
    if (oldLibraries) {
        setenv("LD_LIBRARY_PATH", keptLibraries.c_str(), 1);
    } else {
        unsetenv("LD_LIBRARY_PATH");
    }
}
