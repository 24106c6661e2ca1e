// The text comforts played headless through the real vrtool program: the
// text speed, the backlog, auto-advance, skipping read text only and the
// text hook, each as the transcript tells what the player sees and hears.

#include "common/platform/sjis.h"
#include "games/demo/sound_files.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

using vrtest::TempDir;

namespace {

// Three messages, the first with a 3-second voice, then a panel choice.
const char* kScript = R"(**sec1-1
<<back red
>>nowait
**ミオ
--wv hello
こんにちは、世界。
Hello, world.
>>
**レン
二つ目のせりふです。
>>
**non
三つ目。
>>
**q
<<select 山へ 海へ
>>mount
>>sea
**mount
++end
**sea
++end
)";

const std::string kStart =
    "section sec1-1\nsection ミオ\nwave female voice/hello.wav\n"
    "text ミオ|こんにちは、世界。|Hello, world.\n";
const std::string kSecond = "wave stop\nsection レン\ntext レン|二つ目のせりふです。\n";
const std::string kThird = "section non\ntext non|三つ目。\n";
const std::string kChoices = "section q\nchoices 1|山へ|海へ\n";

class ComfortGame {
public:
    // `messageX`: the left edge of the message lines in the panel.
    explicit ComfortGame(int messageX = 40) {
        std::string cfg =
            "AppName=ComfortTest\nRegName=\\VarneloTest\\ComfortTest\nScriptPath=\\script\nGraphicsPath=\\grp\n"
            "VoicePath=\\voice\nCharSet=ＭＳ ゴシック;12;1;0;16;16;20;8\n";
        for (int n = 1; n <= 4; ++n)
            cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;" + std::to_string(messageX) + ";" + std::to_string(12 + 22 * n) +
                   "\n";
        for (int k = 0; k < 5; ++k) cfg += "CharSet=ＭＳ ゴシック;12;0;0;0;16;60;" + std::to_string(10 + 22 * k) + "\n";
        game_.Write("SYSCFG.TXT", vr::sjis::FromUtf8(cfg));
        game_.Write("script/opn.txt", vr::sjis::FromUtf8(kScript));
        game_.Write("voice/hello.wav", demo::Wave({}, demo::PcmTone(22050, 1, 16, 440, 3000)));
        std::filesystem::create_directories(game_ / "grp");
        QImage red(640, 480, QImage::Format_RGB32);
        red.fill(qRgb(200, 40, 40));
        red.save(QString::fromStdString((game_ / "grp/red.png").string()));
    }

    // `vrtool run` with `input`, keeping settings and data in `home` (one
    // of the run's own when empty).
    vrtest::ToolResult Run(const std::string& input, const std::filesystem::path& home = {}) {
        work_.Write("input.txt", input);
        std::string args = "run '" + game_.path().string() + "' --input '" + (work_ / "input.txt").string() + "'";
        if (!home.empty()) args += " --home '" + home.string() + "'";
        return vrtest::Vrtool(args, work_);
    }
    const TempDir& Work() const { return work_; }

private:
    TempDir game_;
    TempDir work_;
};

struct Case {
    const char* name;
    const char* input;
    std::string transcript;
};

void Play(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        ComfortGame game;
        const vrtest::ToolResult r = game.Run(c->input);
        EXPECT_EQ(r.status, 0) << c->name;
        EXPECT_EQ(r.err, "") << c->name;
        EXPECT_EQ(r.out, c->transcript) << c->name;
    }
}

}  // namespace

// At the slow speed (80 ms a character) the ten characters of the second
// message take 800 ms; a click before then shows the rest, the next goes on.
TEST(TextComfortRun, TextSpeedRevealsAndAClickCompletesFirst) {
    const Case cases[] = {
        {"two clicks: the first completes, the second goes on", "menu mnuTextSpeedSlow\nclick\nclick\nclick\n",
         kStart + kSecond + "text complete\n" + kThird + "end idle\n"},
        {"the reveal ends by itself", "menu mnuTextSpeedSlow\nclick\nwait 900\nclick\n",
         kStart + kSecond + "text complete\n" + kThird + "end idle\n"},
        {"half way a click still only completes", "menu mnuTextSpeedSlow\nclick\nwait 400\nclick\n",
         kStart + kSecond + "text complete\nend idle\n"},
        {"instant, the default: nothing to complete", "click\nclick\n", kStart + kSecond + kThird + "end idle\n"},
    };
    Play(std::begin(cases), std::end(cases));
}

// What is drawn: part of the message half way, and at the end exactly the
// picture of the message shown at once.
TEST(TextComfortRun, TheRevealDrawsPartOfTheMessageThenAllOfIt) {
    ComfortGame slow;
    const std::string half = (slow.Work() / "half.png").string();
    const std::string whole = (slow.Work() / "whole.png").string();
    const vrtest::ToolResult r =
        slow.Run("menu mnuTextSpeedSlow\nclick\nwait 300\nshot " + half + "\nwait 1000\nshot " + whole + "\n");
    ASSERT_EQ(r.err, "");
    ComfortGame instant;
    const std::string at0nce = (instant.Work() / "instant.png").string();
    ASSERT_EQ(instant.Run("click\nshot " + at0nce + "\n").err, "");
    const QImage a(QString::fromStdString(half));
    const QImage b(QString::fromStdString(whole));
    const QImage c(QString::fromStdString(at0nce));
    ASSERT_FALSE(a.isNull());
    EXPECT_NE(a, b);
    EXPECT_EQ(b, c);
    // The difference lies in the message panel, to the right of the first characters.
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
    }
}

TEST(TextComfortRun, TheBacklogOpensScrollsAndCloses) {
    const std::string second = "backlog at 2|レン|二つ目のせりふです。\n";
    const std::string first = "backlog at 1|ミオ|こんにちは、世界。|Hello, world.\n";
    const Case cases[] = {
        {"wheel up twice, a click does nothing, wheel down past the end",
         "click\nwheel 1\nwheel 1\nclick\nwheel -1\nwheel -1\nclick\n",
         kStart + kSecond + "backlog open 2\n" + second + first + second + "backlog close\n" + kThird + "end idle\n"},
        {"Page Up, Up, Escape", "click\nkey PageUp\nkey Up\nkey Escape\nclick\n",
         kStart + kSecond + "backlog open 2\n" + second + first + "backlog close\n" + kThird + "end idle\n"},
        {"a right click closes it", "click\nwheel 3\nrclick\nclick\n",
         kStart + kSecond + "backlog open 2\n" + second + first + "backlog close\n" + kThird + "end idle\n"},
        {"the wheel at the oldest message stays there", "click\nwheel 5\nkey Escape\n",
         kStart + kSecond + "backlog open 2\n" + second + first + "backlog close\nend idle\n"},
        {"the menu item opens it", "click\nmenu mnuBacklog\nkey Escape\n",
         kStart + kSecond + "backlog open 2\n" + second + "backlog close\nend idle\n"},
        {"Enter replays the voice of the message at the foot", "click\nwheel 1\nwheel 1\nkey Enter\nkey Escape\n",
         kStart + kSecond + "backlog open 2\n" + second + first +
             "wave female voice/hello.wav\nbacklog close\nend idle\n"},
        {"a click on the mark replays it too", "click\nwheel 2\nclick 20 418\nkey Escape\n",
         kStart + kSecond + "backlog open 2\n" + second + first +
             "wave female voice/hello.wav\nbacklog close\nend idle\n"},
        {"a message without a voice has none to replay", "click\nwheel 1\nkey Enter\nkey Escape\n",
         kStart + kSecond + "backlog open 2\n" + second + "backlog close\nend idle\n"},
        {"wheel down alone does not open it", "wheel -1\nclick\n", kStart + kSecond + "end idle\n"},
    };
    Play(std::begin(cases), std::end(cases));
}

// The backlog lies over the game screen without the panel's text: the same
// backlog page over a message drawn in two places is one picture.
TEST(TextComfortRun, TheBacklogHidesThePanelsText) {
    QImage pages[2];
    const int messageX[2] = {40, 260};
    for (int i = 0; i < 2; ++i) {
        ComfortGame game(messageX[i]);
        const std::string shot = (game.Work() / "backlog.png").string();
        ASSERT_EQ(game.Run("click\nkey PageUp\nshot " + shot + "\n").err, "");
        pages[i] = QImage(QString::fromStdString(shot));
        ASSERT_FALSE(pages[i].isNull());
    }
    EXPECT_EQ(pages[0], pages[1]);
}

// The first message waits for its 3-second voice and half a second more;
// the second, ten characters, the least wait of a second. Auto-advance
// never takes a choice.
TEST(TextComfortRun, AutoAdvanceWaitsForTheTextAndTheVoiceAndStopsAtChoices) {
    const Case cases[] = {
        {"on until the choice", "key A\n", kStart + "auto on\n" + kSecond + kThird + kChoices + "end idle\n"},
        {"not before the voice has ended", "key A\nwait 3000\nkey A\n", kStart + "auto on\nauto off\nend idle\n"},
        {"after the voice", "key A\nwait 4000\nkey A\n", kStart + "auto on\n" + kSecond + "auto off\nend idle\n"},
        {"the menu item and toggle do the same", "toggle auto\nwait 4000\nmenu mnuAutoAdvance\n",
         kStart + "auto on\n" + kSecond + "auto off\nend idle\n"},
    };
    Play(std::begin(cases), std::end(cases));
}

TEST(TextComfortRun, TheTextHookGivesEachMessageAsWritten) {
    const Case cases[] = {
        {"from the toggle on", "toggle hook\nclick\nclick\n",
         kStart + kSecond + "hook 【レン】二つ目のせりふです。\n" + kThird + "hook 三つ目。\nend idle\n"},
    };
    Play(std::begin(cases), std::end(cases));
}

// The read marks stay in the game's data folder from one run to the next;
// with "read text only" F1 skipping stops at the first message not read.
TEST(TextComfortRun, SkippingReadTextOnlyStopsAtTheFirstNewMessage) {
    TempDir home;
    ComfortGame game;
    ASSERT_EQ(game.Run("click\n", home.path()).out, kStart + kSecond + "end idle\n");
    const std::filesystem::path marks = home / "data/varnelo/ComfortTest/read-marks.txt";
    ASSERT_TRUE(std::filesystem::exists(marks));
    EXPECT_EQ(vrtest::ReadFile(marks), "opn.txt\t7\nopn.txt\t10\n");

    // All skipped by F1 alone: on to the choices.
    TempDir other;
    EXPECT_EQ(game.Run("click\nkey F1\n", other.path()).out,
              kStart + kSecond + "section non\ntext non|三つ目。\n" + kChoices + "end idle\n");

    const vrtest::ToolResult r = game.Run("toggle skipread\nkey F1\n", home.path());
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kStart + kSecond + kThird + "skip stop unread\nend idle\n");
}
