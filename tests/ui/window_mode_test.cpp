// The main window with its display options: long message lines cut to the
// message area, dialogue and choices in the separate message window, full
// screen with the picture scaled, the windowed scale, and minimising.

#include "common/platform/sjis.h"
#include "common/platform/registry.h"
#include "common/system/TVrSystem.h"
#include "engine/ui/own_settings.h"
#include "tests/ui/test_game.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

using namespace vr;
using vrtest::TestGame;

namespace {

std::string Utf8(const std::string& sjisText) { return sjis::ToUtf8(sjisText); }

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

const std::string kLong = Repeat("漢", 45);

const std::string kScript = R"(**sec1-1
>>nowait
**ミオ
)" + kLong + R"(

後の行は出ない。
>>
**sec2
<<select 行く 残る
>>go
>>stay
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
)";

// A window picture whose key colour (the bottom-left pixel) frames a band.
void WriteWindowPicture(TestGame& g) {
    QImage picture(640, 130, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    QPainter p(&picture);
    p.fillRect(4, 4, 632, 122, QColor(30, 40, 50));
    p.end();
    picture.save(QString::fromStdString((g.Folder() / "grp/panelw.png").string()));
}

void Trigger(TestGame& g, const char* item) {
    QAction* action = g.Main().MenuAction(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    QCoreApplication::processEvents();
}

}  // namespace

TEST(WindowMode, LongLinesAreCutAndAnEmptyLineEndsTheMessageInThePanel) {
    TestGame g(kScript);
    g.Start();
    g.Tick(2);
    ASSERT_TRUE(g.Script().WaitForClick);
    const StringList& lines = g.Script().MessageLines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Utf8(lines[1]), Repeat("漢", 38));
    EXPECT_EQ(Utf8(lines[2]), Repeat("漢", 7));
    // The cut line is drawn in the panel as the second message line.
    EXPECT_GT(g.InkIn(g.TextArea(2), vrtest::kPanelColor), 20);
    EXPECT_EQ(g.InkIn(g.TextArea(3), vrtest::kPanelColor), 0);
    EXPECT_FALSE(g.Main().MsgWindow.isVisible());
}

TEST(WindowMode, DialogueAndChoicesGoToTheMessageWindow) {
    TestGame g(kScript);
    WriteWindowPicture(g);
    g.Start();
    Trigger(g, "pmnuWindowMoveable");
    EXPECT_TRUE(g.Main().WindowMode());
    EXPECT_TRUE(g.Main().MenuAction("mnuWindowMoveable")->isChecked());
    EXPECT_TRUE(g.Main().MenuAction("pmnuWindowMoveable")->isChecked());

    ui::TFormMsg& w = g.Main().MsgWindow;
    g.Tick(2);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label(1)->text(), QString::fromUtf8("ミオ"));
    EXPECT_EQ(w.Label(2)->text().toStdString(), Repeat("漢", 38));
    EXPECT_EQ(w.Label(3)->text().toStdString(), Repeat("漢", 7));
    EXPECT_FALSE(w.Label(4)->isVisible());
    EXPECT_TRUE(w.FTextShown);
    // Its bottom-left corner on the main window's (a Wayland compositor
    // places it itself); its shape from its picture.
    const QRect main = g.Main().frameGeometry();
    if (!vrtest::OnWayland()) {
        EXPECT_EQ(w.geometry().bottomLeft(), main.bottomLeft());
    }
    EXPECT_FALSE(w.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(w.mask().contains(QPoint(10, 10)));
    if (vrtest::OnWayland()) {
        // No shapes for the eye there: outside the shape the window is clear.
        const QImage shown = w.grab().toImage();
        EXPECT_EQ(shown.pixelColor(1, 1).alpha(), 0);
        EXPECT_EQ(shown.pixelColor(10, 10).alpha(), 255);
    }
    // The panel is not drawn on the screen.
    EXPECT_NE(g.Screen().pixel(600, 470), vrtest::kPanelColor);

    // A click on the window acknowledges the text.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(320, 120));
    EXPECT_FALSE(g.Script().WaitForClick);
    EXPECT_FALSE(w.Label(2)->isVisible());
    g.Tick(2);
    ASSERT_TRUE(g.Main().WindowChoicesShown());
    EXPECT_FALSE(g.Main().PanelChoicesShown());
    EXPECT_EQ(w.Label(1)->text(), QString::fromUtf8("行く"));
    EXPECT_EQ(w.Label(2)->text(), QString::fromUtf8("残る"));

    // Repaints leave the highlight; Enter takes it.
    QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(w.FCurLine, 2);
    g.Main().RefreshScreen();
    EXPECT_EQ(w.FCurLine, 2);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_TRUE(g.Main().ChoiceIdle);
    EXPECT_FALSE(w.FSelectMode);
    g.Tick(2);
    EXPECT_EQ(w.Label(2)->text(), QString::fromUtf8("残った。"));

    // Back to the panel: the window closes and the text is drawn there.
    Trigger(g, "mnuWindowMoveable");
    EXPECT_FALSE(w.isVisible());
    EXPECT_GT(g.InkIn(g.TextArea(1), vrtest::kPanelColor), 20);
}

TEST(WindowMode, ChoosingWithTheMouseInTheMessageWindow) {
    TestGame g(
        "**sec1-1\n<<select 行く 残る\n>>go\n>>stay\n**go\n>>nowait\n**non\n行った。\n>>\n"
        "**stay\n>>nowait\n**non\n残った。\n>>\n");
    g.Start();
    Trigger(g, "mnuWindowMoveable");
    g.Tick();
    ui::TFormMsg& w = g.Main().MsgWindow;
    ASSERT_TRUE(g.Main().WindowChoicesShown());
    QTest::mouseClick(w.Label(1), Qt::LeftButton, {}, QPoint(3, 8));
    g.Tick(2);
    EXPECT_EQ(Utf8(g.Script().MessageLines.at(1)), "行った。");
    EXPECT_EQ(w.Label(2)->text(), QString::fromUtf8("行った。"));
}

TEST(WindowMode, FullScreenScalesThePictureAndMapsClicksBack) {
    TestGame g(
        "**sec1-1\n<<select 行く 残る\n>>go\n>>stay\n**go\n>>nowait\n**non\n行った。\n>>\n"
        "**stay\n>>nowait\n**non\n残った。\n>>\n");
    g.Start();
    Trigger(g, "mnuWindowMoveable");
    const QRect before = g.Main().geometry();
    EXPECT_EQ(g.Main().View().size(), QSize(640, 480));
    Trigger(g, "pmnuDisplayFullScreen");
    EXPECT_TRUE(g.Main().FullScreen());
    // A compositor makes it full screen when it answers: the whole screen.
    QTRY_VERIFY(g.Main().isFullScreen());
    ASSERT_NE(g.Main().screen(), nullptr);
    QTRY_COMPARE(g.Main().geometry().size(), g.Main().screen()->geometry().size());
    EXPECT_FALSE(g.Main().WindowMode());  // switched off, and not offered
    EXPECT_FALSE(g.Main().MenuAction("mnuWindowMoveable")->isEnabled());
    EXPECT_TRUE(g.Main().MenuAction("mnuDisplayFullScreen")->isChecked());
    EXPECT_FALSE(g.Main().MenuAction("pmnuDisplayFullScreen")->isChecked());
    EXPECT_FALSE(g.Main().menuBar()->isVisible());

    // Smooth scaling fills the screen's height; the panel choice is taken
    // where it is shown.
    g.Main().SetSmoothScaling(true);
    g.Tick();
    ASSERT_TRUE(g.Main().PanelChoicesShown());
    const QRectF picture = g.Main().View().PictureRectF();
    EXPECT_NE(picture.width(), 640.0);
    const QPoint game = vrtest::ChoiceAt(1) + QPoint(8, 8);
    const QPoint shown(static_cast<int>(picture.left() + (game.x() + 0.5) * picture.width() / 640),
                       static_cast<int>(picture.top() + (game.y() + 0.5) * picture.height() / 480));
    EXPECT_EQ(g.Main().View().ToGame(shown), game);
    QTest::mouseClick(&g.Main().View(), Qt::LeftButton, {}, shown);
    g.Tick(2);
    EXPECT_EQ(Utf8(g.Script().MessageLines.at(1)), "残った。");

    // The menu bar shows while the pointer is near the top of the screen.
    auto pointTo = [&](QPoint at) {
        QWidget& view = g.Main().View();
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QCoreApplication::processEvents();
    };
    pointTo(QPoint(200, 10));
    EXPECT_TRUE(g.Main().menuBar()->isVisible());
    pointTo(QPoint(200, 300));
    EXPECT_FALSE(g.Main().menuBar()->isVisible());

    Trigger(g, "mnuDisplayFullScreen");
    QTRY_VERIFY(!g.Main().isFullScreen());
    EXPECT_TRUE(g.Main().menuBar()->isVisible());
    EXPECT_TRUE(g.Main().MenuAction("mnuWindowMoveable")->isEnabled());
    EXPECT_FALSE(g.Main().MenuAction("mnuDisplayFullScreen")->isChecked());
    QTRY_COMPARE(g.Main().View().size(), QSize(640, 480));
    // Where it was (a Wayland compositor places it itself), as large as it was.
    if (vrtest::OnWayland()) {
        EXPECT_EQ(g.Main().geometry().size(), before.size());
    } else {
        EXPECT_EQ(g.Main().geometry(), before);
    }
}

TEST(WindowMode, TheWindowedScaleIsChosenAndRemembered) {
    const char* script = "**sec1-1\n>>nowait\n**non\nはい。\n>>\n";
    TestGame g(script);
    g.Start();
    Trigger(g, "mnuScale2");
    EXPECT_EQ(g.Main().WindowScale(), 2);
    EXPECT_EQ(g.Main().View().size(), QSize(1280, 960));
    EXPECT_EQ(g.Main().View().PictureRect(), QRect(0, 0, 1280, 960));
    EXPECT_TRUE(g.Main().MenuAction("pmnuScale2")->isChecked());
    EXPECT_FALSE(g.Main().MenuAction("mnuScale1")->isChecked());
    // A click at a doubled position reaches the game pixel.
    EXPECT_EQ(g.Main().View().ToGame(QPoint(401, 203)), QPoint(200, 101));
    Trigger(g, "mnuSmoothScaling");
    g.Main().ExitConfirmed = true;
    g.Main().close();
    // In the player's own key of the game, not among the game's values.
    const std::string key = "\\Software\\VarneloTest\\" + g.AppName();
    const std::string own = ui::OwnGameKey(sjis::FromUtf8(g.AppName()));
    const TVrSystem system;
    EXPECT_EQ(system.GetRegIntValue(own.c_str(), "WindowScale"), 2);
    EXPECT_TRUE(system.GetRegBoolValue(own.c_str(), "SmoothScaling"));
    EXPECT_FALSE(registry::ReadInt(registry::Root::CurrentUser, key, "WindowScale"));

    // Read back at start: here another game's settings, written beforehand
    // where an older player kept them.
    TestGame other(script);
    const std::string otherKey = "\\Software\\VarneloTest\\" + other.AppName();
    system.SetRegIntValue(otherKey.c_str(), "WindowScale", 3);
    other.Start();
    EXPECT_EQ(other.Main().WindowScale(), 3);
    EXPECT_TRUE(other.Main().MenuAction("mnuScale3")->isChecked());
    EXPECT_FALSE(other.Main().View().Smooth());
}

TEST(WindowMode, MinimisingStopsTheGameAndKeepsSkipMode) {
    TestGame g("**sec1-1\n>>nowait\n**non\n一。\n>>\n**non\n二。\n>>\n**non\n三。\n>>\n");
    g.Start();
    g.Tick(2);
    g.Key(Qt::Key_F1);
    ASSERT_TRUE(g.Main().Skipping);
    g.Main().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(g.Main().Loop().Enabled());
    EXPECT_FALSE(g.Main().Skipping);
    if (vrtest::OnWayland()) {
        // A Wayland compositor tells no client it is minimised or restored,
        // and Qt reports the window back as shown at once: the game goes on
        // rather than wait for a restore that never comes.
        QTRY_VERIFY(g.Main().Loop().Enabled());
        EXPECT_TRUE(g.Main().Skipping);
        return;
    }
    const std::string waiting = Utf8(g.Script().MessageLines.at(1));
    g.Tick(20);  // the loop is off: nothing moves on
    EXPECT_EQ(Utf8(g.Script().MessageLines.at(1)), waiting);
    g.Main().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(g.Main().Loop().Enabled());
    EXPECT_TRUE(g.Main().Skipping);
    EXPECT_TRUE(g.Script().Render.SkipMode);
}
