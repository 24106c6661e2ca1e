// Translations played by the real player windows through vrtool run: what
// the transcript shows in the translation's place, that a translation is
// never run, that a bad one is named and the game plays as written, where
// translations are found, and that saves do not depend on the language.

#include "common/platform/sjis.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

using vrtest::TempDir;

namespace {

namespace fs = std::filesystem;

// A game with a speaker, a message made in an "if" block, a panel choice,
// the choice window, a click point and a save point.
constexpr const char* kScript = R"(**sec1-1
++svpoint opn sec1-1 はじまり
>>nowait
**ミオ
++if f1 == 0
こんにちは、世界。
++endif
またね。
>>
**q
<<select 山へ 海へ
>>mount
>>sea
**mount
++set f12 = 1
>>nowait
**pick
<<sys_sel Center Center 右へ 左へ
>>map
>>map
**map
##qset 0 0 320 240 fin 北の森
##qstart
**fin
++set f13 = 2
>>nowait
**non
おわり
>>
**rest
もう一度
>>
**sea
++end
)";

constexpr const char* kInput = "click\nchoose 1\nchoose 1\nmove 10 10\nclick 10 10\nclick\n";

// Every translation is written in the script language: none of it may run.
constexpr const char* kHostile = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: en\n"

msgid "ミオ"
msgstr "Mio <<back red"

msgid "こんにちは、世界。"
msgstr "Hello ++set f1 = 9"

msgid "またね。"
msgstr "**sea\n>>sea"

msgid "山へ"
msgstr "Hills ++set f12 = 7"

msgid "右へ"
msgstr "Right @@bmode"

msgid "北の森"
msgstr "North ##qend"

msgid "おわり"
msgstr "The end ; ++end"

#, fuzzy
msgid "海へ"
msgstr "Sea"
)";

class TrGame {
public:
    TrGame() {
        std::string cfg =
            "AppName=TrTest\nRegName=\\VarneloTest\\TrTest\nScriptPath=\\script\n"
            "StartUpFile=opn\nStartUpTag=sec1-1\nCharSet=ＭＳ ゴシック;12;1;0;16;16;20;8\n";
        for (int n = 1; n <= 4; ++n)
            cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;40;" + std::to_string(12 + 22 * n) + "\n";
        for (int k = 0; k < 5; ++k) cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;60;" + std::to_string(10 + 22 * k) + "\n";
        game_.Write("SYSCFG.TXT", vr::sjis::FromUtf8(cfg));
        std::string script;
        std::istringstream in(kScript);
        for (std::string line; std::getline(in, line);) script += vr::sjis::FromUtf8(line) + "\r\n";
        game_.Write("script/opn.txt", script);
        work_.Write("input.txt", kInput);
    }

    vrtest::ToolResult Run(const std::string& options, const TempDir& home) const {
        return vrtest::Vrtool("run '" + game_.path().string() + "' --flags --home '" + home.path().string() + "' " +
                                  options + " --input '" + (work_ / "input.txt").string() + "'",
                              work_);
    }
    const TempDir& Game() const { return game_; }

private:
    TempDir game_;
    TempDir work_;
};

// The lines of `transcript` that do not show game text.
std::string WithoutText(const std::string& transcript) {
    std::istringstream in(transcript);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("text ") || line.starts_with("choices ") || line.starts_with("hover")) continue;
        kept += line + "\n";
    }
    return kept;
}

TEST(TrRun, ShowsTheTranslationInPlaceOfTheTextAndNeverRunsIt) {
    TrGame game;
    game.Game().Write("translations/en.po", kHostile);
    TempDir plainHome, home, bothHome;
    const vrtest::ToolResult plain = game.Run("", plainHome);
    const vrtest::ToolResult shown = game.Run("--lang en", home);
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    // The same sections, sounds, flags and end: only the texts differ.
    EXPECT_EQ(WithoutText(shown.out), WithoutText(plain.out));
    EXPECT_NE(shown.out.find("text Mio <<back red|Hello ++set f1 = 9|**sea|>>sea\n"), std::string::npos) << shown.out;
    // A fuzzy entry shows the original.
    EXPECT_NE(shown.out.find("choices 1|Hills ++set f12 = 7|海へ\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("choices 3|Right @@bmode|左へ\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("hover North ##qend\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("text non|The end ; ++end\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("flag 12 1\nflag 13 2\n"), std::string::npos) << shown.out;

    // --original: each line of the original before its translation.
    const vrtest::ToolResult both = game.Run("--lang en --original", bothHome);
    EXPECT_NE(both.out.find("original text ミオ|こんにちは、世界。|またね。\ntext Mio <<back red|"), std::string::npos)
        << both.out;
    EXPECT_NE(both.out.find("original choices 1|山へ|海へ\nchoices 1|Hills"), std::string::npos) << both.out;
    EXPECT_NE(both.out.find("original hover 北の森\nhover North"), std::string::npos) << both.out;
}

TEST(TrRun, ABadTranslationIsNamedAndTheGamePlaysAsWritten) {
    TrGame game;
    const fs::path po =
        game.Game().Write("translations/en.po", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"ミオ\"\nmsgstr \"Mio\n");
    TempDir plainHome, home;
    const vrtest::ToolResult plain = game.Run("", plainHome);
    const vrtest::ToolResult bad = game.Run("--lang en", home);
    EXPECT_EQ(bad.status, 0);
    EXPECT_NE(bad.err.find(po.string() + ":6: "), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("untranslated"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, plain.out);
    // A language no file is there for.
    const vrtest::ToolResult none = game.Run("--lang de", home);
    EXPECT_NE(none.err.find("no translation \"de\""), std::string::npos) << none.err;
    EXPECT_EQ(none.out, plain.out);
}

TEST(TrRun, TheDataFoldersTranslationWinsAndTheMenusChoiceIsKept) {
    TrGame game;
    game.Game().Write("translations/en.po", kHostile);
    TempDir home;
    home.Write("data/varnelo/TrTest/translations/en.po",
               "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nLanguage: en\\n\"\n\n"
               "msgid \"ミオ\"\nmsgstr \"Mio (the player's own)\"\n");
    const vrtest::ToolResult chosen =
        vrtest::Vrtool("run '" + game.Game().path().string() + "' --home '" + home.path().string() + "'", home);
    EXPECT_NE(chosen.out.find("text ミオ|"), std::string::npos) << chosen.out;  // nothing chosen yet

    home.Write("menu.txt", "menu mnuLanguage_en\n");
    const vrtest::ToolResult menu =
        vrtest::Vrtool("run '" + game.Game().path().string() + "' --home '" + home.path().string() + "' --input '" +
                           (home / "menu.txt").string() + "'",
                       home);
    EXPECT_EQ(menu.err, "");
    // The message on screen is shown again in the language chosen; the next
    // run starts in it.
    const vrtest::ToolResult kept =
        vrtest::Vrtool("run '" + game.Game().path().string() + "' --home '" + home.path().string() + "'", home);
    EXPECT_NE(kept.out.find("text Mio (the player's own)|こんにちは、世界。|またね。"), std::string::npos) << kept.out;
    // --lang "" shows the original for one run and leaves the choice kept.
    const vrtest::ToolResult original = vrtest::Vrtool(
        "run '" + game.Game().path().string() + "' --lang '' --home '" + home.path().string() + "'", home);
    EXPECT_NE(original.out.find("text ミオ|"), std::string::npos) << original.out;
    const vrtest::ToolResult still =
        vrtest::Vrtool("run '" + game.Game().path().string() + "' --home '" + home.path().string() + "'", home);
    EXPECT_NE(still.out.find("text Mio (the player's own)"), std::string::npos) << still.out;
}

// The save folder's files, name and bytes.
std::vector<std::pair<std::string, std::string>> SaveFiles(const TempDir& home) {
    std::vector<std::pair<std::string, std::string>> files;
    const fs::path folder = home / "data/varnelo/TrTest";
    for (const std::string& name : vrtest::SortedNames(folder)) {
        if (fs::is_regular_file(folder / name)) files.emplace_back(name, vrtest::ReadFile(folder / name));
    }
    return files;
}

TEST(TrRun, SavesAreTheSameWhateverTheLanguage) {
    TrGame game;
    game.Game().Write("translations/en.po", kHostile);
    TempDir plainHome, home;
    const std::string save = "click\nsave 1\nclick\n";
    game.Game().Write("../save.txt", save);
    const std::string input = (game.Game().path().parent_path() / "save.txt").string();
    auto run = [&](const std::string& options, const TempDir& where) {
        return vrtest::Vrtool("run '" + game.Game().path().string() + "' --home '" + where.path().string() + "' " +
                                  options + " --input '" + input + "'",
                              where);
    };
    ASSERT_EQ(run("", plainHome).status, 0);
    ASSERT_EQ(run("--lang en", home).status, 0);
    const auto plainFiles = SaveFiles(plainHome);
    EXPECT_FALSE(plainFiles.empty());
    EXPECT_EQ(SaveFiles(home), plainFiles);
}

TEST(TrRun, TheBacklogAndTheTextHookShowTheTranslation) {
    TrGame game;
    game.Game().Write("translations/en.po", kHostile);
    TempDir home;
    home.Write("comforts.txt", "toggle hook\nclick\nwheel 1\n");
    const vrtest::ToolResult r =
        vrtest::Vrtool("run '" + game.Game().path().string() + "' --lang en --home '" + home.path().string() +
                           "' --input '" + (home / "comforts.txt").string() + "'",
                       home);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("backlog at 1|Mio <<back red|Hello ++set f1 = 9|**sea|>>sea\n"), std::string::npos) << r.out;
}

}  // namespace
