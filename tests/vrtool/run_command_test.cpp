// Plays small games headless through the real vrtool program and checks the
// transcript it prints: what the scripted user's actions reach in each
// window, and how a run ends.

#include "common/platform/sjis.h"
#include "games/demo/movie_files.h"
#include "games/demo/sound_files.h"
#include "tests/support/name_pairs.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>
#include <thread>

using vrtest::TempDir;

namespace {

// A game folder with a panel of text records (speaker, four lines, five
// choices), a red background and a sprite; `script` becomes script\opn.txt.
class RunGame {
public:
    explicit RunGame(const std::string& script, const std::string& moreConfig = "") {
        std::string cfg =
            "AppName=RunTest\nRegName=\\VarneloTest\\RunTest\nScriptPath=\\script\nGraphicsPath=\\grp\n"
            "DataIndexStr=－－ 空き －－\nCharSet=ＭＳ ゴシック;12;1;0;16;16;20;8\n" +
            moreConfig;
        for (int n = 1; n <= 4; ++n)
            cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;40;" + std::to_string(12 + 22 * n) + "\n";
        for (int k = 0; k < 5; ++k) cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;60;" + std::to_string(10 + 22 * k) + "\n";
        game_.Write("SYSCFG.TXT", vr::sjis::FromUtf8(cfg));
        game_.Write("script/opn.txt", vr::sjis::FromUtf8(script));
        std::filesystem::create_directories(game_ / "grp");
        QImage red(640, 480, QImage::Format_RGB32);
        red.fill(qRgb(200, 40, 40));
        red.save(QString::fromStdString((game_ / "grp/red.png").string()));
    }

    // Runs `vrtool run GAME OPTIONS --input FILE` with `input` as the file.
    vrtest::ToolResult Run(const std::string& input, const std::string& options = "") {
        work_.Write("input.txt", input);
        return vrtest::Vrtool(
            "run '" + game_.path().string() + "' " + options + " --input '" + (work_ / "input.txt").string() + "'",
            work_);
    }
    const TempDir& Work() const { return work_; }
    const TempDir& Game() const { return game_; }

private:
    TempDir game_;
    TempDir work_;
};

// The lines after <<select are the targets in the order of the choices, so choice 1 goes to
// "mount" and choice 2 to "sea". "mount" jumps to "fin"; "sea" ends in >>nowait, which goes on to
// the section below it, here "non", whose text waits for a click before "fin".
const char* kPanelGame = R"(**sec1-1
<<back red
>>nowait
**ミオ
こんにちは、世界。
Hello, world.
>>
**q
<<select 山へ 海へ
>>mount
>>sea
**mount
++set f12 = 1
>>fin
**sea
++set f12 = 2
>>nowait
**non
海に着いた。
>>
**fin
++end
)";

// "000042" for 42, as the frame files are numbered.
std::string Numbered(int n) {
    // For 42 the two digits get 6 - 2 = 4 zeros in front. The size test is needed because the
    // subtraction is unsigned: seven digits would wrap to a huge count instead of giving no zeros.
    std::string digits = std::to_string(n);
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

}  // namespace

TEST(VrtoolRun, ThePanelGameIsPlayedByClicksAndAChoice) {
    struct Case {
        const char* name;
        const char* input;
        const char* transcript;
    };
    // The number after "choices" tells which command offered them: in these tests 1 is <<select, 2
    // is <<select_t and 3 is <<sys_sel. The first case also shows that comment lines and blank
    // lines in the input are passed over, and its last click ends the wait of the "sea" text.
    const Case cases[] = {
        {"click, then the second choice", "# a comment\n\nclick\nchoose 2\nclick 100 100\n",
         "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\nsection q\nchoices 1|山へ|海へ\n"
         "section sea\nsection non\ntext non|海に着いた。\nsection fin\nend code 4\n"},
        {"Enter, then the first choice by keys", "key Enter\nkey Down\nkey Enter\n",
         "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\nsection q\nchoices 1|山へ|海へ\n"
         "section mount\nsection fin\nend code 4\n"},
        {"no input: the first wait ends the run", "",
         "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\nend idle\n"},
        {"a click above the panel while choices wait does nothing", "click\nclick\n",
         "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\nsection q\nchoices 1|山へ|海へ\n"
         "end idle\n"},
    };
    for (const Case& c : cases) {
        RunGame game(kPanelGame);
        // The ending restarts the game, which clears the flags.
        const vrtest::ToolResult r = game.Run(c.input, "--flags");
        // The exit status does not tell how the game ended: "end code 4" and "end idle" both come
        // with 0. The ending is read from the last line of the transcript.
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(r.out, c.transcript) << c.name << "\n" << r.err;
    }
}

TEST(VrtoolRun, TheChoiceWindowAndATimedChoiceAreAnswered) {
    RunGame game(R"(**sec1-1
<<sys_sel 北 南 東
>>a
>>b
>>c
**a
>>nowait
**b
<<select_t 2 3 One Two Three
>>x
>>y
>>z
**c
>>nowait
**x
>>nowait
**y
>>nowait
**z
++end
)");
    const vrtest::ToolResult r = game.Run("choose 2\nwait 1000\nwait 1500\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "section sec1-1\nchoices 3|北|南|東\nsection b\nchoices 2|One|Two|Three\nsection z\nend code 4\n")
        << r.err;

    // Choice 2 in the window by the keyboard (from none, Down goes to the
    // last), then choice 1 before the time is up.
    const vrtest::ToolResult keys = game.Run("key Down\nkey Down\nkey Down\nkey Enter\nwait 500\nchoose 1\n");
    EXPECT_EQ(keys.out,
              "section sec1-1\nchoices 3|北|南|東\nsection b\nchoices 2|One|Two|Three\nsection x\n"
              "section y\nsection z\nend code 4\n")
        << keys.err;
}

// A waited wave holds the tick for its length, as the player's sound does:
// the timed choice's two seconds run out meanwhile and its default is taken,
// though the route answers at once.
TEST(VrtoolRun, AWaitedWaveTakesItsLengthOfTime) {
    RunGame game(R"(**sec1-1
<<select_t 2 2 One Two
--se gong wait
>>x
>>y
**x
>>nowait
**y
++end
)",
                 "SePath=\\se\n");
    game.Game().Write("se/gong.wav", demo::PcmTone(8000, 1, 8, 440, 3000));
    const vrtest::ToolResult r = game.Run("choose 1\n");
    EXPECT_EQ(r.out, "section sec1-1\nwave effect se/gong.wav wait\nchoices 2|One|Two\nsection y\nend code 4\n")
        << r.err;

    // A short one leaves the choice to the player.
    game.Game().Write("se/gong.wav", demo::PcmTone(8000, 1, 8, 440, 300));
    const vrtest::ToolResult quick = game.Run("choose 1\n");
    EXPECT_EQ(quick.out,
              "section sec1-1\nwave effect se/gong.wav wait\nchoices 2|One|Two\nsection x\nsection y\n"
              "end code 4\n")
        << quick.err;
}

TEST(VrtoolRun, MessageBoxesArePrintedAndAnswered) {
    // A damaged picture ends its tick before ">>nowait", so the next tick
    // finds no section and the game loop stops.
    RunGame game("**sec1-1\n<<back broken\n>>nowait\n**non\nNever shown.\n>>\n");
    // The picture has to be written after the constructor has made grp and before Run starts the
    // program. The script asks for "broken" without an extension, and the message names it
    // broken.PNG although the file on disk is broken.png.
    game.Game().Write("grp/broken.png", "\x89PNG\r\n\x1a\n but nothing more");
    // A line break inside a message is printed as a backslash and an "n", which is why it is
    // escaped twice here. Each box thus stays on one line of the transcript and can be compared as
    // one line.
    const std::string noSection = "msgbox error|該当するスクリプト・タグがありません。\\n実行を中止します。";
    const std::string confirm = "msgbox confirm|終了してよろしいですか？";
    struct Case {
        const char* input;
        std::vector<std::string> after;  // the lines after the two error boxes
    };
    const Case cases[] = {
        {"", {"end code 0"}},
        // The error boxes close by themselves; "no" keeps the program, "yes" closes it.
        {"menu mnuExit\nanswer no\nmenu mnuExit\nanswer yes\n", {confirm, confirm, "end code 5"}},
        {"menu mnuExit\nanswer no\n", {confirm, "end code 0"}},
    };
    for (const Case& c : cases) {
        const vrtest::ToolResult r = game.Run(c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines;
        std::istringstream out(r.out);
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        // Three lines are the same in each case: the section and the two error boxes. This has to
        // be an ASSERT, because the checks below index those lines and build a range from the
        // fourth one on.
        ASSERT_EQ(lines.size(), 3 + c.after.size()) << c.input << "\n" << r.out;
        EXPECT_EQ(lines[0], "section sec1-1");
        // Of the first box only its kind and the part about the picture are compared; the rest of
        // its text is left open.
        EXPECT_EQ(lines[1].rfind("msgbox error|", 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find("broken.PNG: damaged PNG"), std::string::npos) << lines[1];
        EXPECT_EQ(lines[2], noSection);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.after) << c.input;
    }
}

TEST(VrtoolRun, SavesOfOneRunAreLoadedByTheNext) {
    RunGame game(R"(**sec1-1
++set f7 = 3
++svpoint opn chapter Chapter one
>>nowait
**chapter
>>nowait
**non
第一章。
>>
**non
第二章。
++set f7 = 99
>>
**ask
++save
>>nowait
**non
第三章。
>>
)");
    const std::string home = "--home '" + (game.Work() / "home").string() + "' --flags";
    vrtest::ToolResult r = game.Run("save 3\nclick\nclick\nsave 4\n", home);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "section sec1-1\nsection chapter\nsection non\ntext non|第一章。\ndialog save\nsection non\n"
              "text non|第二章。\nsection ask\ndialog save\nsection non\ntext non|第三章。\nend idle\n"
              "flag 7 99\n")
        << r.err;

    r = game.Run("load 3\n", home);
    EXPECT_EQ(r.out,
              "section sec1-1\nsection chapter\nsection non\ntext non|第一章。\ndialog load\n"
              "section chapter\nsection non\ntext non|第一章。\nend idle\nflag 7 3\n")
        << r.err;
}

TEST(VrtoolRun, SkipModeRunsToTheNextChoice) {
    RunGame game(R"(**sec1-1
>>nowait
**non
One.
>>
**non
Two.
>>
**non
Three.
>>
**q
<<select A B
>>a
>>a
**a
++end
)");
    // F1, the menu item, and the pop-up menu's item all start skip mode.
    for (const char* input :
         {"key F1\nchoose 1\n", "menu mnuSkipStart\nchoose 1\n", "rclick\nmenu pmnuSkipStart\nchoose 1\n"}) {
        const vrtest::ToolResult r = game.Run(input);
        EXPECT_EQ(r.out,
                  "section sec1-1\nsection non\ntext non|One.\nsection non\ntext non|Two.\nsection non\n"
                  "text non|Three.\nsection q\nchoices 1|A|B\nsection a\nend code 4\n")
            << input << "\n"
            << r.err;
    }
}

TEST(VrtoolRun, LongRunsStopAtTheTickLimit) {
    // The section waits and jumps to itself, so it neither ends nor stands idle: with no input,
    // the tick limit is what stops the run.
    RunGame game("**sec1-1\n++wait 1\n++jump sec1-1\n");
    const vrtest::ToolResult r = game.Run("", "--max-ticks 10");
    EXPECT_EQ(r.status, 0);
    // "end max-ticks" and its newline are 14 characters. The size is checked first because the
    // subtraction below is unsigned and would wrap on a shorter output, making substr throw.
    ASSERT_GE(r.out.size(), 14u);
    EXPECT_EQ(r.out.substr(r.out.size() - 14), "end max-ticks\n") << r.out;
    EXPECT_EQ(r.out.rfind("section sec1-1\n", 0), 0u);
}

TEST(VrtoolRun, TheGameEndsWhenTheScriptClosesIt) {
    RunGame game("**sec1-1\n>>nowait\n**non\nBye.\n>>\n**quit\n++sys_exit\n");
    // One click is enough to leave the text and reach ++sys_exit. The two clicks left over add
    // nothing to the transcript, which ends with code 5, the code of a closed window.
    const vrtest::ToolResult r = game.Run("click\nclick\nclick\n");
    EXPECT_EQ(r.out, "section sec1-1\nsection non\ntext non|Bye.\nsection quit\nend code 5\n") << r.err;
}

TEST(VrtoolRun, AGameWithoutItsScriptEndsAfterTheErrorBox) {
    // The box opens while the window is first shown, before any tick.
    RunGame game(kPanelGame);
    std::filesystem::remove(game.Game() / "script/opn.txt");
    const vrtest::ToolResult r = game.Run("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "msgbox error|該当するスクリプト・ファイルがありません。\\n実行を中止します。\nend idle\n")
        << r.err;
}

TEST(VrtoolRun, StartOverridesAndPictures) {
    RunGame game(kPanelGame);
    const std::string frames = (game.Work() / "frames").string();
    const std::string shot = (game.Work() / "shot.png").string();
    const vrtest::ToolResult r = game.Run("shot " + shot + "\n", "--start opn sea --frames '" + frames + "'");
    EXPECT_EQ(r.out, "section sea\nsection non\ntext non|海に着いた。\nend idle\n") << r.err;
    // Started past the background: black, with the panel's text.
    QImage picture(QString::fromStdString(shot));
    ASSERT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(picture.pixel(10, 10) & 0xFFFFFF, 0u);
    const QImage first(QString::fromStdString(frames + "/frame-000001.png"));
    EXPECT_EQ(first.size(), QSize(640, 480));
    EXPECT_TRUE(std::filesystem::exists(frames + "/frame-000002.png"));
}

namespace {

// Every frame file of a run, by name.
std::vector<std::pair<std::string, std::string>> FrameFiles(const std::filesystem::path& folder) {
    // Pairs a file's name with its whole content, so that two runs can be compared with ==. The
    // sort is needed because a directory is listed in no fixed order; the zero-padded numbers then
    // put the frames in the order they were made. A folder that does not exist makes the iterator
    // throw.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.emplace_back(entry.path().filename().string(), bytes.str());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(VrtoolRun, OnlyWhatReachesTheScreenIsReported) {
    // A section's text and choices are shown after its return code is
    // served: "end" resets the game and "sys_exit" closes the window first.
    const struct {
        const char* command;
        bool shown;
    } codes[] = {
        {"", true},                   // 1: go on
        {"++sysinactive 1\n", true},  // 2: suspend
        {"++sysinactive 0\n", true},  // 3: resume
        {"++end\n", false},           // 4: back to the start
        {"++sys_exit\n", false},      // 5: closed
    };
    const struct {
        const char* body;
        const char* reported;
    } shows[] = {
        {"見えるか。\n>>\n", "text non|見えるか。\n"},
        {"<<select 山 海\n>>a\n>>b\n**a\n**b\n", "choices 1|山|海\n"},
    };
    for (const auto& code : codes) {
        for (const auto& show : shows) {
            RunGame game(std::string("**non\n") + code.command + show.body);
            const vrtest::ToolResult r = game.Run("", "--max-ticks 3 --start opn non");
            EXPECT_EQ(r.out.find(show.reported) != std::string::npos, code.shown) << code.command << show.body << "\n"
                                                                                  << r.out << r.err;
        }
    }
}

// Options may come in any order, with their value after a blank or an "=";
// the argument after the game folder is the section of --start.
TEST(VrtoolRun, OptionsInAnyOrderAndWithAnEqualsSign) {
    RunGame game("**a\nA\n>>\n**b\nB\n>>\n**c\n++end\n");
    const vrtest::ToolResult spaced = game.Run("", "--max-ticks 3 --start opn b");
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    EXPECT_EQ(spaced.out.rfind("section b\n", 0), 0u) << spaced.out;
    for (const char* options :
         {"--start=opn --max-ticks=3 b", "b --max-ticks=3 --start opn", "--start opn b --max-ticks=3"}) {
        const vrtest::ToolResult r = game.Run("", options);
        EXPECT_EQ(r.status, 0) << options << ": " << r.err;
        EXPECT_EQ(r.out, spaced.out) << options;
    }
}

TEST(VrtoolRun, AnAnimationGoesOnBehindTheChoiceWindow) {
    // Two frames of one shape, green and blue, flipped every tick.
    RunGame game(R"(**sec1-1
<<draw 0 0 fa 0 0 fb
<<animstart 1 2 loop
<<sys_sel 東 西
>>east
>>west
**east
>>nowait
**non
東へ。
>>
**west
>>nowait
**non
西へ。
>>
)");
    // The coloured square covers 40 to 159 in both directions, and the pictures are drawn at 0 0,
    // so the pixel read below at (100, 100) lies inside the shape in either frame.
    for (const auto& [name, colour] : {std::pair{"fa", qRgb(0, 200, 0)}, std::pair{"fb", qRgb(0, 0, 200)}}) {
        QImage frame(200, 200, QImage::Format_RGB32);
        frame.fill(qRgb(255, 0, 255));
        QPainter(&frame).fillRect(40, 40, 120, 120, QColor::fromRgb(colour));
        frame.save(QString::fromStdString((game.Game() / "grp" / (std::string(name) + ".png")).string()));
    }
    const std::string frames = (game.Work() / "frames").string();
    const vrtest::ToolResult r = game.Run("wait 400\nchoose 2\n", "--frames '" + frames + "'");
    EXPECT_EQ(r.out, "section sec1-1\nchoices 3|東|西\nsection west\nsection non\ntext non|西へ。\nend idle\n")
        << r.err;
    // While the window was open the frames went on flipping.
    int flips = 0;
    QRgb last = 0;
    // Reads the frames in order until a number is missing and counts the changes of colour at one
    // point. The first frame has nothing before it to differ from, hence n > 1. A run that
    // recorded no frames counts zero flips and fails the check below.
    for (int n = 1; std::filesystem::exists(frames + "/frame-" + Numbered(n) + ".png"); ++n) {
        const QRgb at = QImage(QString::fromStdString(frames + "/frame-" + Numbered(n) + ".png")).pixel(100, 100);
        if (n > 1 && at != last) ++flips;
        last = at;
    }
    // One change per tick would give about eight; six leaves some room at the start and end of the
    // wait.
    EXPECT_GE(flips, 6) << "a 400 ms wait is eight ticks";
}

TEST(VrtoolRun, TheSameSeedGivesTheSameFramesAndDraws) {
    // A dissolve, a quake and random draws: all seeded from the wall clock.
    RunGame game(
        "**sec1-1\n<<back red\n<<draw 2 bg\n<<quake\n++random f1 1000\n++random f2 1000\n>>nowait\n"
        "**s2\nおわり\n>>\n");
    auto run = [&](const std::string& name, const std::string& seed) {
        const std::string folder = (game.Work() / name).string();
        const vrtest::ToolResult r = game.Run("", "--flags --frames '" + folder + "'" + seed);
        EXPECT_EQ(r.status, 0) << r.err;
        return std::make_pair(r.out, FrameFiles(folder));
    };
    const auto first = run("a", "");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // another second of real time
    const auto second = run("b", "");
    EXPECT_NE(first.first.find("flag 1 "), std::string::npos) << first.first;
    ASSERT_GT(first.second.size(), 10u);
    EXPECT_EQ(second.first, first.first);
    EXPECT_TRUE(second.second == first.second) << "the frames of two runs differ";
    // Another seed: other draws and another dissolve order.
    const auto other = run("c", " --seed 1234567890");
    EXPECT_NE(other.first, first.first);
    EXPECT_FALSE(other.second == first.second);
}

TEST(VrtoolRun, MissingFilesAndUnknownCommandsAreWarnedAbout) {
    RunGame game(
        "**sec1-1\n<<back nothere\n<<load 0 0 red 10 10 ghost\n--se nosound\n--se beep.ogg\n"
        "--mv v001\n<<fooo 1 2\n<<ldset noset\n>>nowait\n**next\n++changesec nowhere\n",
        "SePath=\\se\nVoicePath=\\voice\n");
    std::filesystem::create_directories(game.Game() / "se");
    std::filesystem::create_directories(game.Game() / "voice");
    const std::string warnings =
        "section sec1-1\n"
        "warning script/opn.txt:2: picture \"grp/nothere\" not found\n"
        "warning script/opn.txt:3: picture \"grp/ghost\" not found\n"
        "warning script/opn.txt:4: sound \"se/nosound\" not found (tried .mid, .wav)\n"
        "warning script/opn.txt:5: sound \"se/beep.ogg\" is neither a .mid nor a .wav file\n"
        "warning script/opn.txt:6: voice \"voice/v001.wav\" not found\n"
        "warning script/opn.txt:7: unknown command \"<<fooo 1 2\"\n"
        "warning script/opn.txt:8: sprite set \"grp/noset\" not found\n"
        "section next\n"
        "warning script/opn.txt:11: script \"script/nowhere\" not found (tried .GCS, .BIN, .TXT)\n"
        "msgbox error|該当するスクリプト・タグがありません。\\n実行を中止します。\n"
        "end code 0\n";
    // The game goes on past each; only --strict changes the exit status.
    const vrtest::ToolResult r = game.Run("");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, warnings) << r.err;
    const vrtest::ToolResult strict = game.Run("", "--strict");
    EXPECT_EQ(strict.status, 3) << strict.err;
    EXPECT_EQ(strict.out, warnings) << strict.err;

    // A game that has all it names runs clean under --strict.
    RunGame clean(kPanelGame);
    const vrtest::ToolResult ok = clean.Run("click\nchoose 1\n", "--strict");
    EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
    EXPECT_EQ(ok.out.find("warning"), std::string::npos) << ok.out;
}

// A picture that is there but does not load is not called missing: the
// warning says what is wrong with it. Play goes on as for a missing one.
TEST(VrtoolRun, PicturesThatAreThereButDoNotLoadSayWhy) {
    RunGame game("**sec1-1\n<<back future\n<<load 0 0 future.gef\n<<back photo.jpg\n>>\n");
    // A GEF header of a version the reader does not know (0x0200).
    game.Game().Write("grp/future.GEF", std::string("\x00\x02\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00", 12));
    game.Game().Write("grp/photo.jpg", "\xFF\xD8\xFF");
    const vrtest::ToolResult r = game.Run("");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "section sec1-1\n"
        "warning script/opn.txt:2: picture \"grp/future\" cannot be read: its \".GEF\" file has version 0200, "
        "not 0100\n"
        "warning script/opn.txt:3: picture \"grp/future.gef\" cannot be read: its \".gef\" file has version 0200, "
        "not 0100\n"
        "warning script/opn.txt:4: picture \"grp/photo.jpg\" is not a picture: no reader for \".jpg\" files\n"
        "end idle\n")
        << r.err;
}

TEST(VrtoolRun, TextInUtf8IsWarnedAboutOncePerFile) {
    RunGame game("**sec1-1\n>>nowait\n**non\nplaceholder\n>>\n");
    // Both files as UTF-8 bytes, as an editor would save them.
    game.Game().Write("SYSCFG.TXT", "AppName=テスト\nScriptPath=\\script\nGraphicsPath=\\grp\n");
    game.Game().Write("script/opn.txt", "**sec1-1\n++changesec opn\n**non\nこんにちは\n>>\n");
    const vrtest::ToolResult r = game.Run("", "--strict");
    EXPECT_EQ(r.status, 3) << r.err;
    const std::string warning =
        ": the text is UTF-8, not Shift_JIS: its Japanese is shown garbled (save it as Shift_JIS)\n";
    // The script is loaded twice (at the start and by changesec): one warning.
    EXPECT_EQ(r.out.rfind("warning SYSCFG.TXT" + warning + "warning script/opn.txt" + warning + "section sec1-1\n", 0),
              0u)
        << r.out;
    EXPECT_EQ(r.out.find("warning", r.out.find("section sec1-1")), std::string::npos) << r.out;
}

TEST(VrtoolRun, ClosingAnOpenDialogAsksTheExitQuestion) {
    RunGame game(
        "**sec1-1\n<<sys_sel 北 南\n>>a\n>>b\n**a\n>>nowait\n**non\nWent north.\n>>\n"
        "**b\n>>nowait\n**non\nWent south.\n>>\n");
    const std::string offered = "section sec1-1\nchoices 3|北|南\n";
    const std::string question = "msgbox confirm|終了してよろしいですか？\n";
    const std::string north = "section a\nsection non\ntext non|Went north.\n";
    struct Case {
        const char* name;
        const char* input;
        std::string transcript;
    };
    const Case cases[] = {
        {"no: the choice window is still there", "close\nanswer no\nchoose 2\n",
         offered + question + "section b\nsection non\ntext non|Went south.\nend idle\n"},
        {"yes from the choice window", "close\nanswer yes\n", offered + question + "end code 5\n"},
        {"no: the save dialog is still there", "choose 1\nkey Ctrl+S\nclose\nanswer no\nsave 1\nclose\nanswer yes\n",
         offered + north + "dialog save\n" + question + question + "end code 5\n"},
        // A save first, so that loading is offered (the loop enables it on a tick).
        {"yes from the load dialog", "choose 1\nsave 1\nwait 100\nkey Ctrl+O\nclose\nanswer yes\n",
         offered + north + "dialog save\ndialog load\n" + question + "end code 5\n"},
    };
    for (const Case& c : cases) {
        const vrtest::ToolResult r = game.Run(c.input);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(r.out, c.transcript) << c.name << "\n" << r.err;
        // Nothing the runner could not do: every action found its window.
        EXPECT_EQ(r.err.find("input line"), std::string::npos) << c.name << "\n" << r.err;
    }
}

TEST(VrtoolRun, BadArgumentsAndInputsExitTwo) {
    RunGame game(kPanelGame);
    const std::string g = "'" + game.Game().path().string() + "'";
    const std::string in = (game.Work() / "in.txt").string();
    struct Case {
        std::string args;
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"", "", "no game folder given"},
        {"/no/such/game", "", "no game folder '/no/such/game'"},
        {g + " --input /no/such/file", "", "cannot read the input file"},
        {g + " --input " + in, "click\njump 3\n", "line 2: unknown action 'jump'"},
        {g + " --input " + in, "choose 0\n", "line 1: choose needs a number from 1"},
        {g + " --input " + in, "click 5\n", "line 1: click needs X Y"},
        {g + " --input " + in, "key Space\n", "line 1: key needs one of"},
        {g + " --input " + in, "answer maybe\n", "line 1: answer needs yes or no"},
        {g + " --input " + in, "wheel 0\n", "line 1: wheel needs a number of notches, not 0"},
        {g + " --input " + in, "toggle fast\n", "line 1: toggle needs one of auto, skipread, hook"},
        {g + " --max-ticks 0", "", "--max-ticks needs a positive number"},
        {g + " --seed soon", "", "--seed needs a number of seconds since 1970"},
        {g + " --seed -5", "", "--seed needs a number of seconds since 1970"},
        {g + " --frobnicate", "", "unknown option '--frobnicate'"},
        {g + " --home", "", "--home needs a value"},
        {g + " --max-ticks=0", "", "--max-ticks needs a positive number"},
        {g + " extra", "", "unexpected argument 'extra'"},
        {g + " --strict=yes", "", "--strict"},
        {g + " --platform xcb", "", "--platform takes offscreen or wayland, not 'xcb'"},
        {g + " --platform", "", "--platform needs a value"},
    };
    for (const Case& c : cases) {
        game.Work().Write("in.txt", c.input);
        const vrtest::ToolResult r = vrtest::Vrtool("run " + c.args, game.Work());
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST(VrtoolRun, TheMessageWindowIsPlayedLikeThePanel) {
    const char* toMount =
        "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\nsection q\n"
        "choices 1|山へ|海へ\nsection mount\nsection fin\nend code 4\n";
    const char* toSea =
        "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\nsection q\n"
        "choices 1|山へ|海へ\nsection sea\nsection non\ntext non|海に着いた。\nsection fin\nend code 4\n";
    struct Case {
        const char* name;
        const char* input;
        const char* transcript;
    };
    const Case cases[] = {
        {"keys reach the message window", "menu mnuWindowMoveable\nkey Enter\nkey Up\nkey Up\nkey Enter\n", toMount},
        {"clicks and choose", "menu mnuWindowMoveable\ndrag 30 40\nclick\nchoose 2\nclick\n", toSea},
    };
    for (const Case& c : cases) {
        RunGame game(kPanelGame);
        const vrtest::ToolResult r = game.Run(c.input);
        EXPECT_EQ(r.out, c.transcript) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }

    // A shot in window mode writes the message window beside the screen,
    // transparent outside its shape.
    RunGame game(kPanelGame);
    const std::string shot = (game.Work() / "shot.png").string();
    const vrtest::ToolResult r = game.Run("menu mnuWindowMoveable\nshot " + shot + "\n");
    EXPECT_EQ(r.err, "");
    const QImage screen(QString::fromStdString(shot));
    EXPECT_EQ(screen.size(), QSize(640, 480));
    const QImage window(QString::fromStdString((game.Work() / "shot-msg.png").string()));
    ASSERT_EQ(window.size(), QSize(640, 130));
    EXPECT_EQ(qAlpha(window.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(window.pixel(320, 65)), 255);
    // The screen itself carries no panel in window mode.
    EXPECT_EQ(screen.pixel(600, 470), screen.pixel(600, 10));

    // Without the message window there is nothing to drag.
    RunGame panel(kPanelGame);
    const vrtest::ToolResult none = panel.Run("drag 10 10\n");
    EXPECT_NE(none.err.find("input line 1: the message window is not shown"), std::string::npos) << none.err;
}

// Names that climb out of the game's folders are missing files, each with
// one warning at the line that gave it (no "not found" after it): a
// background (the red one stays) and a script change (no section of it runs).
TEST(VrtoolRun, NamesOutsideTheGameAreWarnedOfAndMissing) {
    TempDir outside;
    QImage blue(640, 480, QImage::Format_RGB32);
    blue.fill(qRgb(40, 40, 200));
    blue.save(QString::fromStdString((outside / "blue.png").string()));
    outside.Write("evil.txt", "**evil\n++set f1 = 1\n");
    const std::string up = "..\\..\\" + outside.path().filename().string();
    RunGame game("**sec1-1\n<<back red\n<<back " + up + "\\blue\n>>nowait\n**next\n++changesec " + up +
                 "\\evil.txt\n>>evil\n");
    const vrtest::ToolResult r = game.Run("", "--flags");
    // Each refusal is named; then the command finds nothing, as for any
    // missing file, and says nothing more. A name without extension is
    // refused as the first name tried, by its name alone: the warning does
    // not tell which picture exists outside.
    std::string upSlash = up;
    std::replace(upSlash.begin(), upSlash.end(), '\\', '/');
    const std::string expected =
        "section sec1-1\n"
        "warning script/opn.txt:3: \"grp/" +
        upSlash +
        "/blue.BMP\" leads outside the game's folders: taken as missing\n"
        "section next\n"
        "warning script/opn.txt:6: \"script/" +
        upSlash +
        "/evil.txt\" leads outside the game's folders: taken as missing\n"
        "msgbox error|";
    EXPECT_EQ(r.out.substr(0, expected.size()), expected) << r.out << r.err;
    EXPECT_EQ(r.out.find("section evil"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("flag 1 "), std::string::npos) << r.out;
}

// A script name finds the file of its own name in any letter case of its
// ASCII letters, never one whose Shift_JIS trail byte differs in case
// (ヂ is 83 61, ア 83 41), whether the name on disk is in Shift_JIS or UTF-8.
TEST(VrtoolRun, ChangesecLoadsOnlyAScriptOfItsOwnName) {
    const struct {
        const char* onDisk;  // in the script folder, UTF-8
        const char* asked;
        bool loads;
    } cases[] = {
        {"ア.TXT", "ヂ", false},    {"ア.TXT", "ア", true}, {"表示.txt", "表示", true},
        {"能力.Txt", "能力", true}, {"ｱA.txt", "ｱa", true},
    };
    for (const auto encoding : {vrtest::DiskEncoding::ShiftJis, vrtest::DiskEncoding::Utf8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.asked) + " against " + c.onDisk + " in " + vrtest::EncodingName(encoding));
            RunGame game("**sec1-1\n>>nowait\n**next\n>>there\n++changesec " + std::string(c.asked) + "\n");
            game.Game().Write("script/" + vrtest::OnDisk(c.onDisk, encoding), "**there\n++set f1 = 1\n");
            const vrtest::ToolResult r = game.Run("", "--flags");
            EXPECT_EQ(r.out.find("section there") != std::string::npos, c.loads) << r.out << r.err;
            EXPECT_EQ(r.out.find("flag 1 ") != std::string::npos, c.loads) << r.out;
            const std::string missing = "script \"script/" + std::string(c.asked) + "\" not found";
            EXPECT_EQ(r.out.find(missing) != std::string::npos, !c.loads) << r.out;
        }
    }
}

TEST(VrtoolRun, MoviesArePrintedAndTheirPicturesRecorded) {
    // A movie watched to its end, one that cannot be played, and one
    // stopped by a click.
    RunGame game(
        "**sec1-1\n<<aviplay op\n>>\n**non\n一つ目。\n>>\n**non\n<<aviplay bad\n>>\n"
        "**non\n二つ目。\n>>\n**non\n<<aviplay op 0 0 320 240\n>>\n**non\n三つ目。\n>>\n",
        "MoviePath=\\mov\n");
    std::filesystem::create_directories(game.Game() / "mov");
    demo::MovieRecipe recipe;
    recipe.frames = 10;
    recipe.fps = 10;
    std::string error;
    ASSERT_TRUE(demo::WriteMovie((game.Game() / "mov/op.avi").string(), recipe, error)) << error;
    game.Game().Write("mov/bad.avi", "RIFF\x10\0\0\0AVI LIST");
    const std::string frames = (game.Work() / "frames").string();
    const vrtest::ToolResult r = game.Run("wait 1200\nclick\nclick\nclick\n", "--frames '" + frames + "'");
    EXPECT_EQ(r.out,
              "section sec1-1\nmovie mov/op.avi 160x120\nmovie end\nsection non\ntext non|一つ目。\n"
              "section non\nmovie failed cannot open the file: Invalid data found when processing input\n"
              "section non\ntext non|二つ目。\n"
              "section non\nmovie mov/op.avi 160x120\nmovie stopped\nsection non\ntext non|三つ目。\nend idle\n");
    // The one warning of the movie that failed, in vrtool's name.
    EXPECT_EQ(r.err.rfind("vrtool: cannot play the movie", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("bad.avi"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The first movie's ten pictures were shown on the whole screen and
    // recorded: its six colours, and a frame at least for each picture.
    std::vector<bool> colourSeen(6, false);
    int movieFrames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(frames)) {
        const QImage frame(QString::fromStdString(entry.path().string()));
        const QRgb pixel = frame.pixel(320, 240);
        for (int k = 0; k < 6; ++k) {
            const std::uint32_t colour = demo::MovieFrameColour(k);
            if (std::abs(qRed(pixel) - static_cast<int>(colour >> 16)) < 24 &&
                std::abs(qGreen(pixel) - static_cast<int>((colour >> 8) & 0xFF)) < 24 &&
                std::abs(qBlue(pixel) - static_cast<int>(colour & 0xFF)) < 24) {
                colourSeen[static_cast<std::size_t>(k)] = true;
                ++movieFrames;
            }
        }
    }
    EXPECT_EQ(std::count(colourSeen.begin(), colourSeen.end(), true), 6);
    EXPECT_GE(movieFrames, 10);
}

TEST(VrtoolRun, AMovieThatReplacesAPlayingOneStopsItFirst) {
    // The second "aviplay" comes while the first movie plays: the first is
    // stopped as a "stop" would stop it, then the second starts.
    RunGame game("**sec1-1\n<<aviplay op\n>>nowait\n**next\n<<aviplay op2\n>>\n**non\n終わり。\n>>\n",
                 "MoviePath=\\mov\n");
    std::filesystem::create_directories(game.Game() / "mov");
    demo::MovieRecipe recipe;
    recipe.frames = 40;
    recipe.fps = 10;
    std::string error;
    ASSERT_TRUE(demo::WriteMovie((game.Game() / "mov/op.avi").string(), recipe, error)) << error;
    ASSERT_TRUE(demo::WriteMovie((game.Game() / "mov/op2.avi").string(), recipe, error)) << error;
    const vrtest::ToolResult r = game.Run("click\n");
    EXPECT_EQ(r.out,
              "section sec1-1\nmovie mov/op.avi 160x120\nsection next\nmovie stopped\nmovie mov/op2.avi 160x120\n"
              "movie stopped\nsection non\ntext non|終わり。\nend idle\n")
        << r.err;
}

TEST(VrtoolRun, ClickPointsAreArmedHoveredAndTaken) {
    RunGame game(R"(**sec1-1
##qset 0 0 100 100 north 北の森
##qset 50 50 200 200 south South
##qstart
**north
Forest.
>>
**south
Beach.
>>
)");
    const vrtest::ToolResult r = game.Run(
        "move 10 10\nmove 75 75\nmove 150 150\nmove 300 300\nclick 300 300\n"
        "move 150 150\nclick 75 75\n");
    EXPECT_EQ(r.out,
              "section sec1-1\npoints armed 2\nhover 北の森\nhover South\nhover\nhover South\n"
              "points disarmed\nhover\nsection north\ntext north|Forest.\nend idle\n")
        << r.err;

    // The top-left pixel is a pixel like any other, not the window's centre.
    const vrtest::ToolResult corner = game.Run("click 0 0\n");
    EXPECT_EQ(corner.out,
              "section sec1-1\npoints armed 2\npoints disarmed\nsection north\ntext north|Forest.\nend idle\n")
        << corner.err;
}

TEST(VrtoolRun, TheClickImageStoresTheColourAndLetsTheScriptGoOn) {
    RunGame game("**sec1-1\n##qimg map\n##qstart\n>>nowait\n**pick\n++set f1 = F0\n>>nowait\n**non\nPicked.\n>>\n");
    QImage map(20, 10, QImage::Format_RGB32);
    map.fill(qRgb(255, 0, 0));
    map.save(QString::fromStdString((game.Game() / "grp/map.png").string()));
    const vrtest::ToolResult r = game.Run("click 5 5\n", "--flags");
    EXPECT_EQ(r.out,
              "section sec1-1\npoints armed image\npoints disarmed\nsection pick\nsection non\ntext non|Picked.\n"
              "end idle\nflag 0 255\nflag 1 255\n")
        << r.err;
}

TEST(VrtoolRun, ThePlayersOwnToolsArePrintedWhenTheyAct) {
    RunGame game(kPanelGame);
    const std::string home = (game.Work() / "home").string();
    const std::string shown = (game.Work() / "shown.png").string();
    const vrtest::ToolResult r = game.Run("menu mnuMusicSofter\nmenu pmnuVoicesMute\nkey F12\nshot " + shown +
                                              "\nkey F12\nkey Alt+Enter\nkey Alt+Enter\nclick\n",
                                          "--home '" + home + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\n"
              "volume music 90\nvolume voices 100 muted\n"
              "screenshot varnelo/RunTest/2000-01-01_00-00-00.png\n"
              "screenshot varnelo/RunTest/2000-01-01_00-00-00-2.png\n"
              "fullscreen on\nfullscreen off\n"
              "section q\nchoices 1|山へ|海へ\nend idle\n")
        << r.err;
    // The picture as shown, in the run's own pictures folder.
    const QImage shot(QString::fromStdString(home + "/pictures/varnelo/RunTest/2000-01-01_00-00-00.png"));
    ASSERT_EQ(shot.size(), QSize(640, 480));
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(shown)).convertToFormat(QImage::Format_RGB32));
}

TEST(VrtoolRun, ToolsUsedOrNotTheGameAndItsSavesAreTheSame) {
    namespace fs = std::filesystem;
    const char* script = R"(**sec1-1
++set f7 = 3
>>nowait
**non
第一章。
>>
**ask
++save
>>nowait
**non
第二章。
>>
)";
    // The same play, once with every tool used between the game's steps.
    const std::string plain = "save 2\nclick\nsave 3\n";
    const std::string tools =
        "menu mnuMusicSofter\nkey F12\nsave 2\nmenu mnuEffectsMute\nkey Alt+Enter\nclick\n"
        "key Alt+Enter\nmenu pmnuVoicesSofter\nsave 3\nkey F12\n";
    std::string transcripts[2];
    std::string saves[2];
    for (int run = 0; run < 2; ++run) {
        RunGame game(script);
        const fs::path home = game.Work() / "home";
        const vrtest::ToolResult r = game.Run(run == 0 ? plain : tools, "--flags --home '" + home.string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Without the tools' own lines.
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("volume ") || line.starts_with("screenshot ") || line.starts_with("fullscreen "))
                continue;
            transcripts[run] += line + "\n";
        }
        // Every file of the save folder, by name, byte for byte.
        const fs::path folder = home / "data/varnelo/RunTest";
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) saves[run] += file.filename().string() + ":" + vrtest::ReadFile(file) + "\n";
    }
    EXPECT_NE(transcripts[0].find("dialog save"), std::string::npos);
    EXPECT_EQ(transcripts[1], transcripts[0]);
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[1], saves[0]);
}

namespace {

// Two save points, each with a message, and the game's own save offer.
const char* kSavePointGame = R"(**sec1-1
<<back red
++set f7 = 3
++svpoint opn chapter ChapterOne
>>nowait
**chapter
>>nowait
**non
第一章。
>>
**non
第二章。
>>
**later
++set f7 = 99
++svpoint opn two ChapterTwo
>>nowait
**two
>>nowait
**ask
++save
>>nowait
**non
第三章。
>>
)";

}  // namespace

// The ten slots' files and the save index are the same, byte for byte,
// whether the player's own saves are made beside them or not, and so is
// the rest of the transcript.
TEST(VrtoolRun, TheSlotsAreTheSameWithOrWithoutThePlayersOwnSaves) {
    namespace fs = std::filesystem;
    const std::string plain = "save 2\nclick\nclick\nsave 3\n";
    const std::string own = "key F5\nsave 2\nkey F5\nclick\nkey F5\nclick\nkey F5\nsave 3\nkey F5\n";
    std::string transcripts[2];
    std::string slotBytes[2];
    std::vector<std::string> names[2];
    for (int run = 0; run < 2; ++run) {
        RunGame game(kSavePointGame);
        const fs::path home = game.Work() / "home";
        const vrtest::ToolResult r = game.Run(
            run == 0 ? plain : own, "--flags --home '" + home.string() + "'" + (run == 0 ? "" : " --autosave"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("autosave ") || line == "quicksave") continue;
            transcripts[run] += line + "\n";
        }
        const fs::path folder = home / "data/varnelo/RunTest";
        names[run] = vrtest::SortedNames(folder);
        for (const char* slotFile : {"VRDIDX", "RunTes1", "RunTes2"}) {
            slotBytes[run] += std::string(slotFile) + ":" + vrtest::ReadFile(folder / slotFile) + "\n";
        }
    }
    EXPECT_NE(transcripts[0].find("dialog save"), std::string::npos);
    EXPECT_EQ(transcripts[1], transcripts[0]);
    EXPECT_GT(slotBytes[0].size(), 9530u + 2 * 40146u);
    EXPECT_EQ(slotBytes[1], slotBytes[0]);
    // The slots' thumbnails are there either way; the quick save and the
    // autosaves only when made.
    EXPECT_EQ(names[0], (std::vector<std::string>{"RunTes1", "RunTes1.png", "RunTes2", "RunTes2.png", "VRDIDX",
                                                  "read-marks.txt"}));
    EXPECT_EQ(names[1], (std::vector<std::string>{"RunTes1", "RunTes1.png", "RunTes2", "RunTes2.png", "RunTesA1",
                                                  "RunTesA1.png", "RunTesA2", "RunTesA2.png", "RunTesQ", "RunTesQ.png",
                                                  "VRDIDX", "VRDIDX.auto", "VRDIDX.quick", "read-marks.txt"}));
}

// F5 stores the quick save, F9 loads it after the question; the autosaves
// are offered newest first; each load goes on where its save point was,
// with the flags of that moment.
TEST(VrtoolRun, QuickSaveQuickLoadAndAutosavesArePlayed) {
    RunGame game(kSavePointGame);
    const vrtest::ToolResult r = game.Run(
        "key F5\nclick\nkey F9\nanswer yes\nclick\nclick\nsave 1\nautoload 2\nanswer yes\n", "--autosave --flags");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "section sec1-1\nautosave 1\nsection chapter\nsection non\ntext non|第一章。\nquicksave\n"
              "section non\ntext non|第二章。\n"
              "msgbox confirm|クイックセーブ（2000/1/1 0:0:0 ChapterOne）をロードしますか？\nquickload\n"
              "section chapter\nsection non\ntext non|第一章。\nsection non\ntext non|第二章。\n"
              "section later\nautosave 2\nsection two\nsection ask\ndialog save\nsection non\ntext non|第三章。\n"
              "msgbox confirm|オートセーブ（2000/1/1 0:0:0 ChapterOne）から再開しますか？\nautoload 2\n"
              "section chapter\nsection non\ntext non|第一章。\nend idle\nflag 7 3\n");
}

// Without a save point there is nothing to resume: F5 stores nothing; F9
// with no quick save and autoload with no autosave do nothing either.
TEST(VrtoolRun, NothingToSaveOrLoadIsRefusedQuietly) {
    RunGame game(kPanelGame);
    const std::string home = (game.Work() / "home").string();
    const vrtest::ToolResult r = game.Run("key F5\nkey F9\nautoload 1\nclick\n", "--autosave --home '" + home + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "section sec1-1\nsection ミオ\ntext ミオ|こんにちは、世界。|Hello, world.\n"
              "section q\nchoices 1|山へ|海へ\nend idle\n");
    // The disabled autosave item is named.
    EXPECT_NE(r.err.find("mnuAutoload1"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(game.Work() / "home/data/varnelo/RunTest/RunTesQ"));
}
