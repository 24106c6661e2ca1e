// vrtool tr extract and tr check, run as the real program, on small games
// in temporary folders and on the demo; their output checked by gettext's
// own msgfmt and msgmerge.

#include "common/platform/sjis.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using vrtest::Vrtool;

namespace {

// Lines joined with CR LF, converted from UTF-8 to Shift_JIS as games have them.
std::string Script(const std::string& utf8) {
    std::string text;
    std::istringstream in(utf8);
    // getline drops the line feed, so the last line gets its CR LF whether or not the literal ends
    // with one, and an empty line stays as a bare CR LF. Line numbers in the expected output
    // therefore match the lines of the literal, counted from 1.
    for (std::string line; std::getline(in, line);) text += vr::sjis::FromUtf8(line) + "\r\n";
    return text;
}

// Builds the game in a subfolder of `dir`, so that the captured output, templates and translations
// the tests put directly in `dir` stay outside the game's own folder. Returns that subfolder's
// path, unquoted; callers quote it for the shell.
std::string MakeGame(const vrtest::TempDir& dir, const std::string& opn) {
    // The AppName is a text for translation too: it is the last entry of kHeader, and the one text
    // that the translation in the tr check test lacks.
    dir.Write("game/SYSCFG.TXT", Script("AppName=テスト\nScriptPath=\\script\nStartUpFile=opn\nStartUpTag=s1"));
    dir.Write("game/script/opn.txt", Script(opn));
    return (dir / "game").string();
}

// Runs a gettext tool; its exit status, with what it wrote in `out`.
int Gettext(const std::string& command, std::string& out, const vrtest::TempDir& dir) {
    const std::string file = (dir / "gettext.out").string();
    // The order of the redirections matters: standard output goes to the file first and standard
    // error then follows it, so the tool's complaints land in `out` and can be shown when a check
    // fails.
    const int rc = std::system((command + " >'" + file + "' 2>&1").c_str());
    out = vrtest::ReadFile(file);
    // As in Vrtool, -1 stands for a tool that did not exit normally. A tool that is not installed
    // gives the shell's 127, which fails the tests' comparison with 0.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The start of each template made from a MakeGame game, up to and including the title's entry. It
// is compared byte for byte, which works because no field holds the time of the run.
constexpr const char* kHeader =
    "# Texts of テスト for translation.\n"
    "#\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: テスト\\n\"\n"
    "\"Report-Msgid-Bugs-To: \\n\"\n"
    "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
    "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
    "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
    "\"Language: \\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n"
    "\n"
    "#. the game's title (AppName)\n"
    "msgid \"テスト\"\n"
    "msgstr \"\"\n";

TEST(TrExtract, WritesEveryShownTextOnceWithWhoSpeaksAndWhere) {
    vrtest::TempDir dir;
    // The numbers after "opn.txt:" below count the lines of this script, so adding or removing a
    // line moves them. Some lines are here to leave no entry: the comments after a semicolon, the
    // ##qset without a name, and the text that follows an empty line within a message.
    const std::string game = MakeGame(dir,
                                      "**non\n"
                                      "<<back bg ; a comment\n"
                                      "一行目 \"引用\" と \\ ; cut here\n"
                                      "二行目\n"
                                      ">>\n"
                                      "**ミオ\n"
                                      "++if f1 == 1\n"
                                      "丘へ\n"
                                      "++else\n"
                                      "町へ\n"
                                      "++endif\n"
                                      "またね\n"
                                      ">>\n"
                                      "**where\n"
                                      "<<select_t 8 3 はい いいえ\n"
                                      ">>s1\n"
                                      ">>s1\n"
                                      "**map\n"
                                      "##qset 0 0 10 10 s1 北の森\n"
                                      "##qset 10 0 20 10 s1\n"
                                      "##qstart\n"
                                      "**ミオ\n"
                                      "はい\n"
                                      "\n"
                                      "見えない\n"
                                      ">>");
    const vrtest::ToolResult r = Vrtool("tr extract '" + game + "'", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              std::string(kHeader) +
                  "\n#. no speaker; section non\n#: script/opn.txt:3\n"
                  "msgid \"\"\n\"一行目 \\\"引用\\\" と \\\\\\n\"\n\"二行目\"\nmsgstr \"\"\n"
                  "\n#. speaker's name: the header of section ミオ\n#: script/opn.txt:6\n#: script/opn.txt:22\n"
                  "msgid \"ミオ\"\nmsgstr \"\"\n"
                  "\n#. speaker: ミオ\n#: script/opn.txt:8\nmsgid \"丘へ\"\nmsgstr \"\"\n"
                  "\n#. speaker: ミオ\n#: script/opn.txt:10\nmsgid \"町へ\"\nmsgstr \"\"\n"
                  "\n#. speaker: ミオ\n#: script/opn.txt:12\nmsgid \"またね\"\nmsgstr \"\"\n"
                  // The time and the default of select_t are no captions; the same text
                  // as a choice and as a message is one entry.
                  "\n#. choice of \"select_t\" in section where\n#. speaker: ミオ\n"
                  "#: script/opn.txt:15\n#: script/opn.txt:23\nmsgid \"はい\"\nmsgstr \"\"\n"
                  "\n#. choice of \"select_t\" in section where\n#: script/opn.txt:15\nmsgid \"いいえ\"\nmsgstr \"\"\n"
                  "\n#. click point name in section map\n#: script/opn.txt:19\nmsgid \"北の森\"\nmsgstr \"\"\n");

    // gettext's own tools take it: msgfmt checks it, msginit and msgmerge
    // make and update a translation from it.
    const std::string pot = (dir / "game.pot").string();
    // The file is needed by each step that follows, so a failure here ends the test.
    ASSERT_EQ(Vrtool("tr extract '" + game + "' -o '" + pot + "'", dir).status, 0);
    EXPECT_EQ(vrtest::ReadFile(pot), r.out);
    std::string said;
    EXPECT_EQ(Gettext("msgfmt --check -o /dev/null '" + pot + "'", said, dir), 0) << said;
    const std::string po = (dir / "en.po").string();
    // Without --no-translator msginit may ask for the translator's address and wait for an answer.
    ASSERT_EQ(Gettext("msginit --no-translator -l en -i '" + pot + "' -o '" + po + "'", said, dir), 0) << said;
    // -U rewrites en.po in place, so the msgfmt after it checks the merged file and not the one
    // msginit made.
    EXPECT_EQ(Gettext("msgmerge -q -U '" + po + "' '" + pot + "'", said, dir), 0) << said;
    EXPECT_EQ(Gettext("msgfmt --check -o /dev/null '" + po + "'", said, dir), 0) << said;
}

TEST(TrExtract, LeavesOutTextThatIsNotShiftJisAndSaysWhere) {
    vrtest::TempDir dir;
    const std::string game = MakeGame(dir, "**s1\nok\n>>");
    // Written as raw bytes, past Script, because converting valid UTF-8 cannot produce this. The
    // byte 0x81 needs a second byte, and the carriage return after it cannot be one.
    dir.Write("game/script/bad.txt", "**s2\r\n\x81\r\n>>\r\n");  // a lead byte alone
    const vrtest::ToolResult r = Vrtool("tr extract '" + game + "'", dir);
    // Text left out is only a warning: the exit status stays 0 and the good script's text is still
    // extracted.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "script/bad.txt:2: warning: the text is not valid Shift_JIS and is left out\n");
    EXPECT_NE(r.out.find("msgid \"ok\""), std::string::npos);
}

TEST(TrExtract, TheDemosTemplatePassesMsgfmt) {
    vrtest::TempDir dir;
    const std::string pot = (dir / "demo.pot").string();
    const vrtest::ToolResult r =
        Vrtool("tr extract '" + std::string(VARNELO_DEMO_GAME_DIR) + "' -o '" + pot + "'", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string said;
    EXPECT_EQ(Gettext("msgfmt --check -o /dev/null '" + pot + "'", said, dir), 0) << said;
    // The ids are searched with their msgid keyword and both quotes, so a mention in a comment or
    // a part of a longer text does not count.
    const std::string text = vrtest::ReadFile(pot);
    // Speakers, a sys_sel caption, a click-point name, the title.
    for (const char* id :
         {"msgid \"ミオ\"", "msgid \"はじめから（New）\"", "msgid \"北の森（Forest）\"", "msgid \"Varnelo デモ\""})
        EXPECT_NE(text.find(id), std::string::npos) << id;
}

TEST(TrCheck, SaysWhatATranslationLacksAndWhatWouldNotFit) {
    vrtest::TempDir dir;
    const std::string game = MakeGame(dir,
                                      "**ミオ\n"
                                      "こんにちは\n"
                                      ">>\n"
                                      "**q\n"
                                      "<<select 山へ 海へ\n"
                                      ">>ミオ\n"
                                      ">>ミオ\n"
                                      "**non\n"
                                      "長い話\n"
                                      ">>");
    // One word of 400 letters, too long for the band and the window even with the smaller font.
    const std::string long_text(400, 'x');
    // One entry for each outcome: translated, fuzzy, a choice of two lines, empty, too long, and a
    // text the game does not have. The reports name the line of an entry's msgid, here 11, 17 and
    // 20.
    const auto po = dir.Write("xx.po",
                              "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nLanguage: en\\n\"\n\n"
                              "msgid \"ミオ\"\nmsgstr \"Mio\"\n\n"
                              "#, fuzzy\nmsgid \"こんにちは\"\nmsgstr \"Hello\"\n\n"
                              "msgid \"山へ\"\nmsgstr \"To the\\nhills\"\n\n"
                              "msgid \"海へ\"\nmsgstr \"\"\n\n"
                              "msgid \"長い話\"\nmsgstr \"" +
                                  long_text +
                                  "\"\n\n"
                                  "msgid \"消えた\"\nmsgstr \"Gone\"\n");
    const vrtest::ToolResult r = Vrtool("tr check '" + game + "' '" + po.string() + "'", dir);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::string p = po.string();
    // The findings go to standard output. The summary's 3 translated are ミオ, 山へ and 長い話, so an
    // entry with an error or a warning still counts; the 1 missing is the title テスト. The three
    // warnings are the long text, the removed text and the missing one.
    EXPECT_EQ(r.out,
              p +
                  ":11: error: the translation of the choice \"山へ\" has 2 lines: its choice list would have more "
                  "lines than choices (a choice is one line)\n"
                  "script/opn.txt:5: note: the choice list of \"select\" is here\n" +
                  p +
                  ":17: warning: \"長い話\": the translation does not fit the message band and the message window "
                  "even at 75 % of the font: the player cuts it with an ellipsis\n"
                  "script/opn.txt:9: note: shown here\n" +
                  p +
                  ":20: warning: \"消えた\" is no longer a text of the game (it was changed or removed): merge the "
                  "translation with a new template (vrtool tr extract GAME -o game.pot; msgmerge -U " +
                  p + " game.pot)\n" + p +
                  ": warning: the translation lacks 1 of the game's texts: merge it with a new template (vrtool "
                  "tr extract GAME -o game.pot; msgmerge -U " +
                  p +
                  " game.pot)\n"
                  "3 translated, 1 untranslated, 1 fuzzy, 1 no longer in the game, 1 missing; 1 errors, 3 warnings\n");
}

TEST(TrCheck, AnUnreadableTranslationIsAnError) {
    vrtest::TempDir dir;
    const std::string game = MakeGame(dir, "**s1\nok\n>>");
    const auto po = dir.Write("xx.po", "msgid \"a\"\nmsgstr \"b\n");
    const vrtest::ToolResult r = Vrtool("tr check '" + game + "' '" + po.string() + "'", dir);
    // A translation that cannot be read gives 1, like one with errors in it; 2 is kept for the
    // command lines tested below.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(po.string() + ":3: error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the player shows the game untranslated"), std::string::npos) << r.out;
}

TEST(TrCommand, BadCommandLines) {
    vrtest::TempDir dir;
    // Covers a missing or unknown subcommand, too few or too many arguments, -o without its file,
    // and game folders that do not exist.
    for (const char* args : {"tr", "tr nothing", "tr extract", "tr extract /no/such/game", "tr extract a b",
                             "tr extract . -o", "tr check .", "tr check /no/such/game x.po"}) {
        const vrtest::ToolResult r = Vrtool(args, dir);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err, "") << args;
    }
}

}  // namespace
