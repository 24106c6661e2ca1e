// The keys of both windows through real Qt key events: Alt+Enter switches
// full screen and is no Enter whichever key comes up first, and with the
// message window active the main window's shortcuts still work next to the
// message window's own keys.

#include "common/platform/sjis.h"
#include "engine/ui/screenshot.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/modal.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <filesystem>

using namespace vr;
using vrtest::ScopedEnv;
using vrtest::TempDir;
using vrtest::TestGame;

namespace {

namespace fs = std::filesystem;

const char* kScript = "**sec1-1\n>>nowait\n**non\n一つ目。\n>>\n**non\n二つ目。\n>>\n**non\n三つ目。\n>>\n";

// Makes `w` the active window, as the window system does when it is clicked.
void Activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

enum class Order { ReturnFirst, AltFirst };

// Alt down, Return down, then both up in `order`, all sent to `w`.
void AltEnter(QWidget* w, Order order) {
    QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(w, Qt::Key_Return, Qt::AltModifier);
    if (order == Order::ReturnFirst) {
        QTest::keyRelease(w, Qt::Key_Return, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
    } else {
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
        QTest::keyRelease(w, Qt::Key_Return, Qt::NoModifier);
    }
}

void EnterWindowMode(TestGame& g) {
    QAction* item = g.Main().MenuAction("mnuWindowMoveable");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QCoreApplication::processEvents();
    g.Tick(2);
    ASSERT_TRUE(g.Main().MsgWindow.isVisible());
}

std::string Showing(TestGame& g) {
    const StringList& lines = g.Script().MessageLines;
    return lines.size() > 1 ? sjis::ToUtf8(lines[1]) : std::string();
}

}  // namespace

TEST(WindowKeys, AltEnterSwitchesFullScreenAndNeverAdvancesInEitherReleaseOrder) {
    struct Case {
        const char* name;
        bool msgWindow;
        Order order;
    };
    const Case cases[] = {
        {"main, Return up first", false, Order::ReturnFirst},
        {"main, Alt up first", false, Order::AltFirst},
        {"message window, Return up first", true, Order::ReturnFirst},
        {"message window, Alt up first", true, Order::AltFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(kScript);
        g.Start();
        g.Tick(3);
        if (c.msgWindow) EnterWindowMode(g);
        QWidget* target = c.msgWindow ? static_cast<QWidget*>(&g.Main().MsgWindow) : &g.Main();
        Activate(target);
        ASSERT_TRUE(g.Script().WaitForClick);
        ASSERT_EQ(Showing(g), "一つ目。");

        AltEnter(target, c.order);
        g.Tick(2);
        EXPECT_TRUE(g.Main().FullScreen());
        EXPECT_TRUE(g.Script().WaitForClick);
        EXPECT_EQ(Showing(g), "一つ目。");

        // And back, now from the main window (full screen has no message window).
        Activate(&g.Main());
        AltEnter(&g.Main(), c.order);
        g.Tick(2);
        EXPECT_FALSE(g.Main().FullScreen());
        EXPECT_EQ(Showing(g), "一つ目。");

        // A plain Enter afterwards is Enter again.
        QTest::keyClick(&g.Main(), Qt::Key_Return);
        g.Tick(2);
        EXPECT_EQ(Showing(g), "二つ目。");
    }
}

TEST(WindowKeys, AnAltEnterWhoseReleaseWentElsewhereCostsNoLaterEnter) {
    TestGame g(kScript);
    g.Start();
    g.Tick(3);
    Activate(&g.Main());
    QTest::keyPress(&g.Main(), Qt::Key_Return, Qt::AltModifier);
    QTest::keyRelease(&g.Main(), Qt::Key_Alt, Qt::NoModifier);  // Return's release never comes
    ASSERT_TRUE(g.Main().FullScreen());
    QTest::keyClick(&g.Main(), Qt::Key_Return);
    g.Tick(2);
    EXPECT_EQ(Showing(g), "二つ目。");
}

TEST(WindowKeys, TheMainWindowsShortcutsWorkFromTheMessageWindow) {
    TempDir pictures;
    ScopedEnv set("XDG_PICTURES_DIR", pictures.path().string());
    TestGame g(
        "**sec1-1\n>>nowait\n++svpoint opn chapter 第一章\n>>nowait\n**chapter\n>>nowait\n**non\n一つ目。\n>>\n"
        "**non\n二つ目。\n>>\n**non\n三つ目。\n>>\n");
    g.Start();
    g.Tick(3);
    EnterWindowMode(g);
    ui::TFormMsg& w = g.Main().MsgWindow;
    Activate(&w);
    ASSERT_EQ(Showing(g), "一つ目。");

    // Ctrl+S: the save dialog; a slot is saved.
    auto saved = vrtest::OnModal("FormDataSel", [&](QWidget* d) {
        EXPECT_EQ(g.DataSel().SaveMode, 1);
        QTest::mouseClick(g.DataSel().Label(3), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QToolButton*>("sbApply"), Qt::LeftButton);
    });
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(*saved);
    g.Tick();
    Activate(&w);

    // Ctrl+O: the load dialog.
    auto loading = vrtest::OnModal("FormDataSel", [&](QWidget* d) {
        EXPECT_EQ(g.DataSel().SaveMode, 0);
        QTest::mouseClick(d->findChild<QToolButton*>("sbCancel"), Qt::LeftButton);
    });
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(*loading);
    g.Tick();
    Activate(&w);

    // F12: a screenshot.
    const fs::path folder = pictures / "varnelo" / g.AppName();
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_TRUE(fs::is_regular_file(folder / (ui::ScreenshotStem(g.Clock().WallSeconds()) + ".png")));

    // Page Up: the backlog, and Escape closes it.
    QTest::keyClick(&w, Qt::Key_PageUp);
    EXPECT_TRUE(g.Main().BacklogShown());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(g.Main().BacklogShown());

    // A: auto-advance on and off.
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_TRUE(g.Main().AutoAdvancing());
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_FALSE(g.Main().AutoAdvancing());

    // None of them was Enter; the message window's own keys stay its own.
    EXPECT_EQ(Showing(g), "一つ目。");
    EXPECT_TRUE(g.Script().WaitForClick);
    QTest::keyClick(&w, Qt::Key_Return);
    g.Tick(2);
    EXPECT_EQ(Showing(g), "二つ目。");
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_TRUE(g.Main().Skipping);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_FALSE(g.Main().Skipping);
}
