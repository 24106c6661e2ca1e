// A small game played through the real main window: scenes and
// transitions, messages with and without a speaker, choices in the panel,
// in the choice window and on a timer, skip mode, saving and loading
// through the dialog, errors, and closing.

#include "common/platform/atomic_file.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/debug_log.h"
#include "engine/persist/save_folder.h"
#include "tests/ui/modal.h"
#include "engine/ui/window_placement.h"
#include "tests/ui/test_game.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <qpa/qwindowsysteminterface.h>

using namespace vr;
using vrtest::TestGame;

namespace {

const char* kScenes = R"(**sec1-1
<<back red
<<load chr
<<draw 1 bg 100 50 1
>>nowait
**ミオ
こんにちは、世界。
二行目のセリフ。
>>
**non
語り手のいない文。
>>
**last
<<back blue.bmp
<<draw 2 bg
>>nowait
**non
おわり
>>
)";

// The section whose text the window waits on, by its first message line.
std::string Showing(TestGame& g) {
    const auto& lines = g.Script().MessageLines;
    return lines.size() > 1 && g.Script().WaitForClick ? sjis::ToUtf8(lines[1]) : "";
}

}  // namespace

TEST(MainWindow, ScenesAndMessagesPlayByClicksAndEnter) {
    TestGame g(kScenes);
    g.Start();
    EXPECT_TRUE(g.Main().Loop().Enabled());
    EXPECT_TRUE(g.Boxes.empty());

    g.Tick();  // the scene, with its cross-fade
    EXPECT_EQ(g.Screen().pixel(5, 5), vrtest::kRedBack);
    EXPECT_EQ(g.Screen().pixel(100 + 50, 50 + 50), vrtest::kSpriteGreen);
    EXPECT_EQ(g.Screen().pixel(100 + 5, 50 + 5), vrtest::kRedBack);  // the key colour shows the picture

    g.Tick();  // the speaker's message, in the band
    EXPECT_EQ(Showing(g), "こんにちは、世界。");
    EXPECT_TRUE(g.Main().MsgWindow.FTextShown);
    EXPECT_EQ(g.Screen().pixel(600, 470), vrtest::kPanelColor);
    EXPECT_EQ(g.Screen().pixel(0, 350), vrtest::kRedBack);       // the panel's key corner
    EXPECT_GT(g.InkIn(g.TextArea(0), vrtest::kPanelColor), 20);  // "ミオ"
    EXPECT_GT(g.InkIn(g.TextArea(1), vrtest::kPanelColor), 50);
    EXPECT_GT(g.InkIn(g.TextArea(2), vrtest::kPanelColor), 50);
    EXPECT_EQ(g.InkIn(g.TextArea(3), vrtest::kPanelColor), 0);

    g.Tick(3);  // waiting: nothing changes
    EXPECT_EQ(Showing(g), "こんにちは、世界。");

    g.ClickAt({320, 200});
    EXPECT_FALSE(g.Script().WaitForClick);
    g.Tick();
    EXPECT_EQ(Showing(g), "語り手のいない文。");
    EXPECT_EQ(g.InkIn(g.TextArea(0), vrtest::kPanelColor), 0);  // no speaker
    EXPECT_GT(g.InkIn(g.TextArea(1), vrtest::kPanelColor), 50);

    g.ClickAt({320, 200}, Qt::MiddleButton);  // only the left button advances
    EXPECT_TRUE(g.Script().WaitForClick);
    g.Key(Qt::Key_Return);
    g.Tick(2);
    EXPECT_EQ(Showing(g), "おわり");
    EXPECT_EQ(g.Screen().pixel(5, 5), vrtest::kBlueBack);
}

TEST(MainWindow, PanelChoicesAreTakenByClickOrKeys) {
    const char* script = R"(**sec1-1
<<select 行く 残る 帰る
>>go
>>stay
>>home
**go
>>nowait
**non
行った。
>>
**stay
>>nowait
**non
残った。
>>
**home
>>nowait
**non
帰った。
>>
)";
    struct Case {
        const char* what;
        std::function<void(TestGame&)> pick;
        const char* shown;
    };
    const Case cases[] = {
        {"click on the second", [](TestGame& g) { g.ClickAt(vrtest::ChoiceAt(1) + QPoint(8, 8)); }, "残った。"},
        {"Up from none is the last",
         [](TestGame& g) {
             g.Key(Qt::Key_Up);
             EXPECT_EQ(g.Main().ChoiceCursor, 2);
             g.Key(Qt::Key_Return);
         },
         "帰った。"},
        {"Down wraps",
         [](TestGame& g) {
             for (int i = 0; i < 4; ++i) g.Key(Qt::Key_Down);
             EXPECT_EQ(g.Main().ChoiceCursor, 0);
             g.Key(Qt::Key_Return);
         },
         "行った。"},
        {"hover highlights",
         [](TestGame& g) {
             g.MoveTo(vrtest::ChoiceAt(2) + QPoint(8, 8));
             EXPECT_EQ(g.Main().ChoiceCursor, 2);
             g.Key(Qt::Key_Return);
         },
         "帰った。"},
    };
    for (const Case& c : cases) {
        TestGame g(script);
        g.Start();
        g.Tick();
        ASSERT_EQ(g.Script().Choices.SelectMode, 1) << c.what;
        EXPECT_FALSE(g.Main().ChoiceIdle);
        EXPECT_EQ(g.Main().ChoiceLast, 2);
        EXPECT_GT(g.InkIn(QRect(vrtest::ChoiceAt(0), QSize(300, 18)), vrtest::kPanelColor), 30);
        g.ClickAt(vrtest::ChoiceAt(1) + QPoint(300, 8));  // beside every choice: nothing
        g.ClickAt({320, 100});                            // above the panel: no choice taken
        ASSERT_EQ(g.Script().Choices.SelectMode, 1) << c.what;
        c.pick(g);
        EXPECT_EQ(g.Script().Choices.SelectMode, 0) << c.what;
        EXPECT_TRUE(g.Main().ChoiceIdle);
        g.Tick(2);
        EXPECT_EQ(Showing(g), c.shown) << c.what;
    }
}

TEST(MainWindow, TheChoiceWindowIsPlacedAndAnswered) {
    TestGame g(R"(**sec1-1
<<sys_sel Left Top 東 西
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
    g.Start();
    QPoint where;
    // Closed by the window manager: the exit question, and "no" keeps the
    // window open with its choices.
    g.ConfirmAnswer = false;
    auto first = vrtest::OnModal("FormSysSelect", [](QWidget* w) { w->close(); });
    g.Tick();
    EXPECT_TRUE(vrtest::WaitFor(first));
    ASSERT_EQ(g.Boxes.size(), 1u);
    EXPECT_EQ(g.Boxes[0].second, "終了してよろしいですか？");
    EXPECT_TRUE(g.SysSelect().isVisible());
    EXPECT_EQ(g.Script().Choices.SelectMode, 3);
    EXPECT_FALSE(g.Main().ChoiceIdle);
    auto second = vrtest::OnModal("FormSysSelect", [&](QWidget* w) {
        where = w->frameGeometry().topLeft();
        // Modal to the main window, which a window system keeps it above.
        EXPECT_EQ(w->windowModality(), Qt::WindowModal);
        ASSERT_TRUE(w->windowHandle());
        EXPECT_EQ(w->windowHandle()->transientParent(), g.Main().windowHandle());
        QTest::keyClick(w, Qt::Key_Up);  // from none: the last choice
        QTest::keyClick(w, Qt::Key_Return);
    });
    g.Tick();
    EXPECT_TRUE(vrtest::WaitFor(second));
    // Placed by the program where windows can be placed (a Wayland compositor places it itself).
    if (!vrtest::OnWayland()) {
        EXPECT_EQ(where, g.Main().frameGeometry().topLeft());
    }
    g.Tick(2);
    EXPECT_EQ(Showing(g), "西へ。");
}

TEST(MainWindow, TheGameLoopRunsOnWhileTheChoiceWindowWaits) {
    // An animation of two sprites flips every tick behind the open choice window.
    TestGame g(R"(**sec1-1
<<back red
<<draw bg 0 0 chr 300 0 chr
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
    g.Start();
    g.Tick();
    ASSERT_TRUE(g.SysSelect().isVisible());
    std::vector<std::int32_t> frames;
    for (int i = 0; i < 4; ++i) {
        g.Tick();
        frames.push_back(g.Script().Render.AnimFrame);
    }
    EXPECT_EQ(frames, (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_TRUE(g.SysSelect().isVisible());
    EXPECT_FALSE(g.Main().ChoiceIdle);
    // The pick takes its branch; the animation goes on.
    QTest::keyClick(&g.SysSelect(), Qt::Key_Up);  // from none: the last choice
    QTest::keyClick(&g.SysSelect(), Qt::Key_Return);
    EXPECT_FALSE(g.SysSelect().isVisible());
    EXPECT_TRUE(g.Main().ChoiceIdle);
    g.Tick(2);
    EXPECT_EQ(Showing(g), "西へ。");
}

TEST(MainWindow, ATimedChoiceTakesItsDefaultWhenTheTimeIsUp) {
    const struct {
        const char* command;
        const char* shown;
    } cases[] = {
        {"<<select_t 1 2 A B C", "Bへ。"},
        {"<<select_t 1 9 A B C", "Cへ。"},  // clamped to the last
        {"<<select_t 1 late A B C", "遅い。"},
    };
    for (const auto& c : cases) {
        TestGame g(std::string("**sec1-1\n") + c.command + R"(
>>a
>>b
>>c
**a
>>nowait
**non
Aへ。
>>
**b
>>nowait
**non
Bへ。
>>
**c
>>nowait
**non
Cへ。
>>
**late
>>nowait
**non
遅い。
>>
)");
        g.Start();
        g.Tick();
        ASSERT_EQ(g.Script().Choices.SelectMode, 2) << c.command;
        g.Tick(10);  // 500 ms: still on offer
        EXPECT_EQ(g.Script().Choices.SelectMode, 2) << c.command;
        g.Tick(12);
        EXPECT_EQ(Showing(g), c.shown) << c.command;
        EXPECT_TRUE(g.Main().ChoiceIdle);
    }
}

TEST(MainWindow, SkipModeAdvancesUntilAChoice) {
    TestGame g(R"(**sec1-1
>>nowait
**non
一。
>>
**non
二。
>>
**non
三。
>>
**pick
<<select はい いいえ
>>yes
>>no
**yes
**no
)");
    g.Start();
    g.Script().Sound.VoiceMode = 1;
    g.Tick(2);
    EXPECT_EQ(Showing(g), "一。");
    QAction* start = g.Main().MenuAction("mnuSkipStart");
    QAction* stop = g.Main().MenuAction("pmnuSkipStop");
    ASSERT_TRUE(start && stop);
    EXPECT_FALSE(stop->isEnabled());
    g.Key(Qt::Key_F2);  // not skipping: nothing
    EXPECT_FALSE(g.Main().Skipping);
    g.Key(Qt::Key_F1);
    ASSERT_TRUE(g.Main().Skipping);
    EXPECT_TRUE(g.Script().Render.SkipMode);
    EXPECT_EQ(g.Script().Sound.VoiceMode, 3);
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(start->isEnabled());
    g.Tick(5);
    EXPECT_EQ(Showing(g), "一。");  // a message stays six ticks
    g.Tick(2);
    EXPECT_EQ(Showing(g), "二。");
    g.Tick(14);
    EXPECT_EQ(g.Script().Choices.SelectMode, 1);
    EXPECT_FALSE(g.Main().Skipping);  // the choice ended skip mode
    EXPECT_EQ(g.Script().Sound.VoiceMode, 1);
    EXPECT_TRUE(start->isEnabled());
    g.Key(Qt::Key_F1);  // not ready for input while the choice waits
    EXPECT_FALSE(g.Main().Skipping);
}

TEST(MainWindow, SavingAndLoadingGoThroughTheDialog) {
    TestGame g(R"(**sec1-1
++set f7 = 3
++svpoint opn chapter 第一章
>>nowait
**chapter
>>nowait
**non
第一章。
>>
**non
第二章。
>>
**non
第三章。
>>
)");
    g.Start();
    g.Tick(3);
    EXPECT_EQ(Showing(g), "第一章。");
    EXPECT_FALSE(g.Main().MenuAction("mnuLoad")->isEnabled());  // no save yet

    auto saved = vrtest::OnModal("FormDataSel", [&](QWidget* d) {
        auto& sel = g.DataSel();
        EXPECT_EQ(sel.SaveMode, 1);
        QTest::mouseClick(sel.Label(3), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QToolButton*>("sbApply"), Qt::LeftButton);
    });
    g.Key(Qt::Key_S);  // not a shortcut without Ctrl
    g.Main().MenuAction("mnuSave")->trigger();
    EXPECT_TRUE(*saved);
    EXPECT_TRUE(g.Main().Loop().Enabled());
    EXPECT_TRUE(g.Script().WaitForClick);  // the game went on where it was
    g.Tick();
    EXPECT_TRUE(g.Main().MenuAction("mnuLoad")->isEnabled());
    EXPECT_TRUE(g.Main().MenuAction("pmnuLoad")->isEnabled());
    EXPECT_TRUE(persist::FindDataFile(g.AppName(), "VRDIDX").has_value());

    g.ClickAt({320, 200});
    g.Tick();
    g.Script().SetFlagVal("f7 = 99");
    EXPECT_EQ(Showing(g), "第二章。");

    auto loaded = vrtest::OnModal("FormDataSel", [&](QWidget* d) {
        auto& sel = g.DataSel();
        EXPECT_EQ(sel.SaveMode, 0);
        EXPECT_TRUE(sel.Label(3)->text().endsWith(QString::fromUtf8("第一章")));
        QTest::mouseClick(sel.Label(3), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QToolButton*>("sbApply"), Qt::LeftButton);
    });
    g.Main().MenuAction("pmnuLoad")->trigger();
    EXPECT_TRUE(*loaded);
    EXPECT_EQ(g.Script().GetFlagValue("f7"), 3);  // the flags of the save point
    g.Tick(2);
    EXPECT_EQ(Showing(g), "第一章。");
    EXPECT_TRUE(g.Boxes.empty());
}

TEST(MainWindow, ATimedOutClickWaitLetsTheNextMessageShow) {
    TestGame g(R"(**sec1-1
>>nowait
**non
待っています。
++wait 1 10
>>
**non
次の文。
>>
)");
    g.Start();
    g.Tick(2);
    EXPECT_EQ(Showing(g), "待っています。");
    const QImage first = g.Screen().copy(g.TextArea(1));
    g.Tick(22);  // past the second without a click
    EXPECT_EQ(Showing(g), "次の文。");
    EXPECT_TRUE(g.Main().MsgWindow.FTextShown);
    EXPECT_NE(g.Screen().copy(g.TextArea(1)), first);
    EXPECT_GT(g.InkIn(g.TextArea(1), vrtest::kPanelColor), 50);
}

TEST(MainWindow, ErrorsAreShownAndPlayGoesOn) {
    TestGame g(R"(**sec1-1
++set f1 = abc
>>nowait
**non
続き。
>>
)");
    g.Folder().Write("grp/broken.png", "not a picture");
    g.Start();
    g.Tick();
    ASSERT_EQ(g.Boxes.size(), 1u);
    EXPECT_EQ(g.Boxes[0].first, MessageKind::Error);
    EXPECT_NE(g.Boxes[0].second.find("abc"), std::string::npos) << g.Boxes[0].second;
    EXPECT_TRUE(g.Main().Loop().Enabled());

    g.Tick();  // nothing names a section now: play stops with the message
    ASSERT_EQ(g.Boxes.size(), 2u);
    EXPECT_EQ(g.Boxes[1].second, "該当するスクリプト・タグがありません。\n実行を中止します。");
    EXPECT_FALSE(g.Main().Loop().Enabled());
}

TEST(MainWindow, AMissingStartScriptStopsBeforePlay) {
    TestGame g("**sec1-1\n>>\n", "StartUpFile=nosuch\n");
    g.Start();
    ASSERT_EQ(g.Boxes.size(), 1u);
    EXPECT_EQ(g.Boxes[0].second, "該当するスクリプト・ファイルがありません。\n実行を中止します。");
    EXPECT_FALSE(g.Main().Loop().Enabled());
}

TEST(MainWindow, ClosingAsksUnlessTheGameQuits) {
    {
        TestGame g("**sec1-1\n>>nowait\n**non\nやあ。\n>>\n");
        g.Start();
        g.Tick();
        g.ConfirmAnswer = false;
        g.Main().MenuAction("mnuExit")->trigger();
        ASSERT_EQ(g.Boxes.size(), 1u);
        EXPECT_EQ(g.Boxes[0].first, MessageKind::Confirmation);
        EXPECT_EQ(g.Boxes[0].second, "終了してよろしいですか？");
        EXPECT_TRUE(g.Main().isVisible());
        EXPECT_TRUE(g.Main().Loop().Enabled());  // restored after No
        g.ConfirmAnswer = true;
        g.Main().close();
        EXPECT_FALSE(g.Main().isVisible());
        const std::string key = g.Script().GameConfig.RegName;
        EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "FirstRun"), 10);
    }
    {
        TestGame g("**sec1-1\n++sys_exit\n>>\n");
        g.Start();
        g.Tick();
        EXPECT_TRUE(g.Boxes.empty());  // no question
        EXPECT_FALSE(g.Main().isVisible());
    }
}

// Whether the main window was on screen when the first file was written.
namespace {
QWidget* gClosingWindow = nullptr;
int gVisibleAtFirstWrite = -1;
void NoteVisibility() {
    if (gVisibleAtFirstWrite == -1 && gClosingWindow) gVisibleAtFirstWrite = gClosingWindow->isVisible() ? 1 : 0;
}
}  // namespace

TEST(MainWindow, TheWindowGoesBeforeTheSettingsAreWritten) {
    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "sys_exit" : "close");
        TestGame g(quits ? "**sec1-1\n++sys_exit\n>>\n" : "**sec1-1\n>>nowait\n**non\nやあ。\n>>\n");
        g.Start();
        gClosingWindow = &g.Main();
        gVisibleAtFirstWrite = -1;
        vr::SetFileStepHook(NoteVisibility);
        if (quits) g.Tick();
        else g.Main().close();
        vr::SetFileStepHook(nullptr);
        gClosingWindow = nullptr;
        EXPECT_EQ(gVisibleAtFirstWrite, 0);  // a file was written, after the window went
        EXPECT_FALSE(g.Main().isVisible());
        // and what was written is there, with the window's last place (a
        // Wayland compositor tells none: the place read at the start, none here)
        const std::string key = g.Script().GameConfig.RegName;
        EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "FirstRun"), 10);
        const QPoint place = vrtest::OnWayland() ? QPoint(0, 0) : g.Main().pos();
        EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "Left"), place.x());
        EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "Top"), place.y());
    }
}

// The close button of the main window (a close request of the window
// system, which Qt drops for a window under a modal dialog) asks the exit
// question also while the choice window or the save dialog is up: "no"
// goes back to the open window, "yes" ends the game.
TEST(MainWindow, TheCloseButtonAsksAlsoUnderAnOpenDialog) {
    const char* choices = "**sec1-1\n<<sys_sel 東 西\n>>east\n>>west\n**east\n>>\n**west\n>>\n";
    const char* message = "**sec1-1\n++svpoint opn chapter 第一章\n>>nowait\n**chapter\n>>nowait\n**non\nやあ。\n>>\n";
    const std::string question = "終了してよろしいですか？";
    // Queued as the X11 and Wayland plugins queue it, then delivered.
    auto closeButton = [](TestGame& g) {
        QWindowSystemInterface::handleCloseEvent(g.Main().windowHandle());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    // Asks twice, "no" then "yes", with `open` the window in front (none:
    // the main window alone).
    auto noThenYes = [&](TestGame& g, QWidget* open) {
        g.ConfirmAnswer = false;
        closeButton(g);
        ASSERT_EQ(g.Boxes.size(), 1u);
        EXPECT_EQ(g.Boxes[0].second, question);
        EXPECT_TRUE(g.Main().isVisible());
        if (open) {
            EXPECT_TRUE(open->isVisible());
        }
        g.ConfirmAnswer = true;
        closeButton(g);
        ASSERT_EQ(g.Boxes.size(), 2u);
        EXPECT_FALSE(g.Main().isVisible());
        if (open) {
            EXPECT_FALSE(open->isVisible());
        }
    };
    {
        SCOPED_TRACE("the choice window");
        TestGame g(choices);
        g.Start();
        g.Tick();
        ASSERT_TRUE(g.SysSelect().isVisible());
        ASSERT_EQ(QApplication::activeModalWidget(), &g.SysSelect());
        noThenYes(g, &g.SysSelect());
    }
    {
        SCOPED_TRACE("the save dialog");
        TestGame g(message);
        g.Start();
        g.Tick(3);
        auto asked = vrtest::OnModal("FormDataSel", [&](QWidget* d) { noThenYes(g, d); });
        g.Main().MenuAction("mnuSave")->trigger();
        EXPECT_TRUE(*asked);
        EXPECT_FALSE(g.Main().isVisible());
    }
    {
        SCOPED_TRACE("no dialog");
        TestGame g(message);
        g.Start();
        noThenYes(g, nullptr);
    }
}

TEST(MainWindow, ASavedPositionOffEveryScreenGivesWayToTheCentre) {
    struct Case {
        int left;
        int top;
        bool kept;
    };
    const Case cases[] = {
        {40, 30, true},
        {5000, 5000, false},  // a monitor that is gone
        {-500, 10, false},    // mostly left of the screen
        {-100, 10, true},     // a little off the edge: the player put it there
    };
    for (const Case& c : cases) {
        TestGame g("**sec1-1\n>>\n");
        const std::string key = "\\Software\\VarneloTest\\" + g.AppName();
        TVrSystem().SetRegIntValue(key.c_str(), "FirstRun", 10);
        TVrSystem().SetRegIntValue(key.c_str(), "Left", c.left);
        TVrSystem().SetRegIntValue(key.c_str(), "Top", c.top);
        if (vrtest::OnWayland()) {
            // The compositor places the window and tells no position: none
            // is applied, and closing keeps the stored one for another desktop.
            g.Start();
            g.Main().ExitConfirmed = true;
            g.Main().close();
            EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "Left"), c.left);
            EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "Top"), c.top);
            continue;
        }
        g.Start();
        const QScreen* primary = QGuiApplication::primaryScreen();
        ASSERT_NE(primary, nullptr);
        const QPoint centre = vr::ui::CentredIn(primary->availableGeometry(), g.Main().frameGeometry().size());
        EXPECT_EQ(g.Main().pos(), c.kept ? QPoint(c.left, c.top) : centre) << c.left << "," << c.top;
        // The stored place is left alone until the window closes.
        EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "Left"), c.left);
        EXPECT_EQ(TVrSystem().GetRegIntValue(key.c_str(), "Top"), c.top);
    }
}

TEST(MainWindow, SettingsFindTheDataFolders) {
    vrtest::TempDir elsewhere;
    std::filesystem::create_directories(elsewhere / "voices");
    TestGame g("**sec1-1\n>>\n", "VoicePath=\\voice\nBgmPath=\\bgm\nMoviePath=\\movie\n");
    // The voice folder is not in the game folder but remembered in the registry.
    const std::string key = "\\Software\\VarneloTest\\" + g.AppName();
    TVrSystem().SetRegString(key.c_str(), "VoicePath", (elsewhere / "voices").string().c_str());
    TVrSystem().SetRegIntValue(key.c_str(), "SoundMode", 2);
    g.Start();
    const tagGAMECONFIG& c = g.Script().GameConfig;
    EXPECT_EQ(c.GraphicsPath, g.Folder().path().string() + "\\grp");
    EXPECT_EQ(c.VoicePath, (elsewhere / "voices").string());
    EXPECT_EQ(c.BgmPath, "");  // found nowhere
    EXPECT_EQ(g.Script().Sound.SoundMode, 2);
    EXPECT_TRUE(g.Main().MenuAction("mnuPlayBGM")->isChecked());
    EXPECT_TRUE(g.Main().MenuAction("pmnuPlayBGM")->isChecked());
    EXPECT_FALSE(g.Main().MenuAction("mnuPlayBGMAll")->isChecked());
}

// A picture named past the game's folders is missing (the old background
// stays, one debug-log line); one in a data folder found elsewhere (the
// registry's absolute voice folder here) is inside the game's folders.
TEST(MainWindow, NamesThatLeaveTheGameFoldersAreMissing) {
    vrtest::TempDir elsewhere;
    QImage blue(640, 480, QImage::Format_RGB32);
    blue.fill(vrtest::kBlueBack);
    ASSERT_TRUE(blue.save(QString::fromStdString((elsewhere / "outside.bmp").string())));
    std::filesystem::create_directories(elsewhere / "voices");
    ASSERT_TRUE(blue.save(QString::fromStdString((elsewhere / "voices/shared.bmp").string())));
    const std::string up = "..\\..\\..\\..\\..\\..\\..\\..\\..\\..";
    const std::string outside = up + elsewhere.path().string() + "\\outside";
    TestGame g("**sec1-1\n<<back red\n<<draw 0 bg\n>>nowait\n**s2\n<<back " + outside +
                   "\n<<draw 0 bg\n>>nowait\n**s3\n<<back " + up + elsewhere.path().string() +
                   "\\voices\\shared\n<<draw 0 bg\n>>\n",
               "VoicePath=\\voice\n");
    const std::string key = "\\Software\\VarneloTest\\" + g.AppName();
    TVrSystem().SetRegString(key.c_str(), "VoicePath", (elsewhere / "voices").string().c_str());
    vr::debuglog::Start("t", g.Folder().path());
    g.Start();
    g.Tick();
    EXPECT_EQ(g.Screen().pixel(5, 5), vrtest::kRedBack);
    g.Tick();
    EXPECT_EQ(g.Screen().pixel(5, 5), vrtest::kRedBack);  // refused: the red one stays
    g.Tick();
    EXPECT_EQ(g.Screen().pixel(5, 5), vrtest::kBlueBack);  // inside the voice folder
    const std::string log = vrtest::ReadFile(vr::debuglog::FilePath());
    vr::debuglog::Close();
    // One line for the name, though each of its extensions was tried.
    const std::string refused = "ゲームフォルダの外を指すため無視しました：";
    const std::size_t first = log.find(refused);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(refused, first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("outside", first), std::string::npos) << log;
}
