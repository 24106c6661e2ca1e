// The battle displays in the real windows: the time window and its count,
// the HP gauge in the message window and in the message panel, the target
// rings and marks on the screen.

#include "engine/ui/battle_resources.h"
#include "engine/ui/hp_marks.h"
#include "tests/ui/test_game.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

using namespace vr;
using vrtest::TestGame;

namespace {

// What a watcher is told of the battle displays, one line each.
class BattleLog final : public PlayObserver {
public:
    void SectionStarted(const std::string&) override {}
    void MessageShown(const StringList&) override {}
    void ChoicesOffered(std::int32_t, const StringList&) override {}
    void TimeWindowShown(std::int32_t s) override { lines.push_back("show " + std::to_string(s)); }
    void TimeWindowHidden() override { lines.push_back("hide"); }
    void TimeWindowRanOut() override { lines.push_back("end"); }
    void HPGaugeChanged(std::int32_t marks) override { lines.push_back("hp " + std::to_string(marks)); }
    void TargetMarked(std::int32_t x, std::int32_t y) override {
        lines.push_back("target " + std::to_string(x) + " " + std::to_string(y));
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

// True when `picture` lies on `image` at (x, y), its key colour left out.
bool ShowsKeyed(const QImage& image, int x, int y, const QImage& picture) {
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            const QRgb p = picture.pixel(px, py) | 0xFF000000u;
            if (p == (0xFF000000u | ui::kHPMarkKey)) continue;
            if ((image.pixel(x + px, y + py) | 0xFF000000u) != p) return false;
        }
    }
    return true;
}

// Visible HP marks of the message window, as their numbers.
std::vector<int> VisibleMarks(const ui::TFormMsg& w) {
    std::vector<int> shown;
    for (int i = 1; i <= ui::TFormMsg::kHPMarks; ++i) {
        if (!w.HPMark(i)->isHidden()) shown.push_back(i);
    }
    return shown;
}

class Battle : public ::testing::Test {
protected:
    // Plays `script` from its first section with the log watching.
    void Play(const std::string& script, bool windowMode = false) {
        game.reset();
        log.lines.clear();
        game = std::make_unique<TestGame>(script);
        game->Start();
        game->Script().Observer = &log;
        if (windowMode) game->Main().mnuWindowMoveableClick();
        game->Tick();
    }
    ui::TFormTime& Time() { return game->Main().TimeWindow; }

    BattleLog log;
    std::unique_ptr<TestGame> game;
};

}  // namespace

TEST(BattlePictures, TheBuiltPicturesHaveTheirSizes) {
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_EQ(ui::TimeDigitPicture(digit).size(), QSize(126, 66)) << digit;
    }
    EXPECT_EQ(ui::TimeNonePicture().size(), QSize(126, 66));
    EXPECT_NE(ui::TimeDigitPicture(1), ui::TimeDigitPicture(7));
    EXPECT_TRUE(ui::TimeDigitPicture(10).isNull());
    const int widths[] = {38, 39, 39, 39, 39, 39, 40};
    for (int mark = 1; mark <= 7; ++mark) {
        const QImage picture = ui::HPMarkPicture(mark);
        EXPECT_EQ(picture.size(), QSize(widths[mark - 1], 23)) << mark;
        // The background is the key colour; the mark itself is not.
        EXPECT_EQ(picture.pixel(0, 0) | 0xFF000000u, 0xFFFF00FFu) << mark;
        EXPECT_NE(picture.pixel(picture.width() / 2, 10) | 0xFF000000u, 0xFFFF00FFu) << mark;
    }
    EXPECT_TRUE(ui::HPMarkPicture(8).isNull());
    const QImage target = ui::TargetPicture();
    EXPECT_EQ(target.size(), QSize(48, 48));
    EXPECT_EQ(target.pixel(1, 1) | 0xFF000000u, 0xFFFF00FFu);
}

TEST_F(Battle, TheTimeWindowCountsDownThenShowsNoTimeLeft) {
    Play("**sec1-1\n@@bwnd 1 2\n>>\n");
    ASSERT_TRUE(Time().isVisible());
    EXPECT_EQ(Time().FTimeValue, 2);
    EXPECT_EQ(Time().BackBitmap(), ui::TimeDigitPicture(2));
    // Above the main window: as its child, which window systems without a
    // stay-on-top hint (Wayland) keep above it too.
    ASSERT_TRUE(Time().windowHandle());
    EXPECT_EQ(Time().windowHandle()->transientParent(), game->Main().windowHandle());
    if (!vrtest::OnWayland()) {
        // Its right edge on the main window's, its top where the picture begins.
        const QRect main = game->Main().frameGeometry();
        const QRect time = Time().frameGeometry();
        EXPECT_EQ(time.right(), main.right());
        EXPECT_EQ(time.top(), main.top() + main.height() - game->Main().View().height());
    }

    game->Tick(19);  // 950 ms after the show
    EXPECT_EQ(Time().FTimeValue, 2);
    game->Tick();
    EXPECT_EQ(Time().FTimeValue, 1);
    EXPECT_EQ(Time().BackBitmap(), ui::TimeDigitPicture(1));
    game->Tick(20);
    EXPECT_EQ(Time().BackBitmap(), ui::TimeDigitPicture(0));
    game->Tick(20);
    EXPECT_EQ(Time().FTimeValue, -1);
    EXPECT_EQ(Time().BackBitmap(), ui::TimeNonePicture());
    // The count goes on, unseen, and runs out only once.
    game->Tick(20);
    EXPECT_EQ(Time().FTimeValue, -2);
    EXPECT_EQ(log.lines, (Lines{"show 2", "end"}));
    // The script was never held: its text is up.
    EXPECT_TRUE(game->Script().WaitForClick);
}

TEST_F(Battle, TimeWindowValues) {
    struct Case {
        const char* line;
        std::int32_t shown;
        bool counting;
    };
    const Case cases[] = {
        {"@@bwnd 1", -1, false},   // no seconds: no time left, no count
        {"@@bwnd 1 x", 3, true},   // seconds that are no number: 3
        {"@@bwnd 1 0", 0, false},  // the 0 shows from the start
        {"@@bwnd 1 -7", -7, false},
    };
    for (const auto& c : cases) {
        Play(std::string("**sec1-1\n") + c.line + "\n>>\n");
        ASSERT_TRUE(Time().isVisible()) << c.line;
        EXPECT_EQ(Time().FTimeValue, c.shown) << c.line;
        EXPECT_EQ(Time().Counting(), c.counting) << c.line;
        EXPECT_EQ(Time().BackBitmap(), c.shown < 0 ? ui::TimeNonePicture() : ui::TimeDigitPicture(c.shown)) << c.line;
        EXPECT_EQ(log.lines, (Lines{"show " + std::to_string(c.shown)})) << c.line;
    }
    // Beyond one digit there is no picture; the window shows, counts and
    // does not fail.
    Play("**sec1-1\n@@bwnd 1 99999\n>>\n");
    EXPECT_TRUE(Time().isVisible());
    EXPECT_TRUE(Time().Counting());
}

TEST_F(Battle, RestartKeepsTheValueAndHideStopsTheCount) {
    Play("**sec1-1\n@@bwnd 1 5\n>>\n**restart\n@@bwnd 2\n>>\n**hide\n@@bwnd 3\n>>\n");
    game->Tick(10);  // half a second
    game->Script().NextTag = "restart";
    game->Main().Advance();
    game->Tick();
    EXPECT_EQ(Time().FTimeValue, 5);
    game->Tick(19);  // a whole second after the show, but not after the restart
    EXPECT_EQ(Time().FTimeValue, 5);
    game->Tick();
    EXPECT_EQ(Time().FTimeValue, 4);

    game->Script().NextTag = "hide";
    game->Main().Advance();
    game->Tick();
    EXPECT_FALSE(Time().isVisible());
    EXPECT_FALSE(Time().Counting());
    game->Tick(40);
    EXPECT_EQ(Time().FTimeValue, 4);
    EXPECT_EQ(log.lines, (Lines{"show 5", "hide"}));
}

TEST_F(Battle, ANewGameHidesTheTimeWindow) {
    Play("**sec1-1\n@@bwnd 1 5\n>>\n");
    ASSERT_TRUE(Time().isVisible());
    game->Main().ResetGame(true);
    EXPECT_FALSE(Time().isVisible());
    EXPECT_FALSE(Time().Counting());
}

TEST_F(Battle, DraggingTheTimeWindowMovesIt) {
    Play("**sec1-1\n@@bwnd 1 5\n>>\n");
    ui::TFormTime& w = Time();
    if (vrtest::OnWayland()) {
        // Only the compositor moves windows there (from the press, when it
        // has a seat): the program itself moves nothing, and the count goes on.
        const QPoint before = w.pos();
        const QPoint grip(60, 30);
        QTest::mousePress(&w, Qt::LeftButton, {}, grip);
        QTest::mouseMove(&w, grip + QPoint(-50, 25));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, grip + QPoint(-50, 25));
        EXPECT_EQ(w.pos(), before);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.Counting());
        return;
    }
    w.move(100, 200);
    const QPoint grip(60, 30);
    const QPoint global = w.mapToGlobal(grip);
    QMouseEvent press(QEvent::MouseButtonPress, grip, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent start(QEvent::MouseMove, grip, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &start);
    const QPoint to = global + QPoint(-50, 25);
    QMouseEvent move(QEvent::MouseMove, w.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    EXPECT_EQ(w.pos(), QPoint(50, 225));
    // A move without the button held leaves it where it is.
    QMouseEvent release(QEvent::MouseButtonRelease, w.mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    const QPoint later = to + QPoint(30, 30);
    QMouseEvent hover(QEvent::MouseMove, w.mapFromGlobal(later), later, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &hover);
    EXPECT_EQ(w.pos(), QPoint(50, 225));
}

TEST(HPMarks, RaiseSetAndHideInTheMessageWindow) {
    struct Step {
        char op;  // 'r' raise, 's' set, 'h' hide
        std::int32_t n;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {{{'s', 5}, {'s', 2}}, {1, 2}},
        {{{'s', 5}, {'r', 2}}, {1, 2, 3, 4, 5}},
        // A lower set after a lower raise hides every mark above it: the
        // gauge never shows a gap.
        {{{'s', 5}, {'r', 2}, {'s', 1}}, {1}},
        {{{'h', 0}, {'r', 2}}, {1, 2}},
        {{{'s', 3}, {'h', 0}}, {}},
        {{{'r', 9}}, {1, 2, 3, 4, 5, 6, 7}},
        {{{'s', 4}, {'s', -1}}, {}},
        {{{'r', -3}}, {}},
    };
    TestGame g("**sec1-1\n>>\n");
    g.Start();
    ui::TFormMsg& w = g.Main().MsgWindow;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        w.HideHPImages();
        for (const Step& s : cases[k].steps) {
            if (s.op == 'r') w.ShowHPImages(s.n);
            if (s.op == 's') w.SetHPImages(s.n);
            if (s.op == 'h') w.HideHPImages();
        }
        EXPECT_EQ(VisibleMarks(w), cases[k].shown) << "case " << k;
        EXPECT_EQ(w.FHPCount, static_cast<std::int32_t>(cases[k].shown.size())) << "case " << k;
    }
    // Marks at their places, mark 1 lying over mark 2.
    EXPECT_EQ(w.HPMark(1)->geometry(), QRect(592, 3, 38, 23));
    EXPECT_EQ(w.HPMark(7)->geometry(), QRect(467, 3, 40, 23));
    const QObjectList& stack = w.children();
    EXPECT_GT(stack.indexOf(w.HPMark(1)), stack.indexOf(w.HPMark(7)));
    EXPECT_GT(stack.indexOf(w.HPMark(7)), stack.indexOf(w.HPMark(2)));
}

TEST_F(Battle, TheGaugeFollowsAFlagInTheMessageWindow) {
    Play("**sec1-1\n++set F10 = 3\n@@hpg 2 F10\n>>\n**lower\n@@hpg 2 1\n>>\n**clear\n@@hpg 3\n>>\n", true);
    ui::TFormMsg& w = game->Main().MsgWindow;
    EXPECT_EQ(VisibleMarks(w), (std::vector<int>{1, 2, 3}));
    for (const char* next : {"lower", "clear"}) {
        game->Script().NextTag = next;
        game->Main().Advance();
        game->Tick();
    }
    EXPECT_TRUE(VisibleMarks(w).empty());
    EXPECT_EQ(log.lines, (Lines{"hp 3", "hp 1", "hp 0"}));
}

TEST_F(Battle, InPanelModeTheGaugeIsDrawnIntoThePanel) {
    Play(
        "**sec1-1\n@@hpg 2 2\n>>nowait\n**non\nHP は 2。\n>>\n**zero\n@@hpg 2 0\n>>nowait\n**non\nHP なし。\n>>\n"
        "**big\n@@hpg 2 8\n>>nowait\n**non\n変わらない。\n>>\n");
    // The panel's picture carries marks 1 and 2 at their places, and the
    // panel shows them with the text.
    const QImage& panel = game->Main().MsgBitmap;
    EXPECT_TRUE(ShowsKeyed(panel, ui::kHPMarkLeft[0], ui::kHPMarkTop, ui::HPMarkPicture(1)));
    EXPECT_EQ(panel.pixel(ui::kHPMarkLeft[1] + 5, ui::kHPMarkTop + 8), ui::HPMarkPicture(2).pixel(5, 8) | 0xFF000000u);
    EXPECT_EQ(panel.pixel(ui::kHPMarkLeft[2] + 5, ui::kHPMarkTop + 8), vrtest::kPanelColor);
    game->Tick();
    EXPECT_TRUE(
        ShowsKeyed(game->Screen(), ui::kHPMarkLeft[0], vrtest::kPanelTop + ui::kHPMarkTop, ui::HPMarkPicture(1)));

    game->Main().Advance();
    game->Tick(2);  // "zero": no marks
    EXPECT_EQ(panel.pixel(ui::kHPMarkLeft[0] + 10, ui::kHPMarkTop + 8), vrtest::kPanelColor);
    const QImage before = panel;
    game->Main().Advance();
    game->Tick(2);  // "big": a count beyond the marks leaves the panel
    EXPECT_EQ(game->Main().MsgBitmap, before);
    EXPECT_EQ(log.lines, (Lines{"hp 2", "hp 0"}));
}

TEST_F(Battle, SwitchingModesCarriesTheGaugeOver) {
    Play("**sec1-1\n@@hpg 2 4\n>>\n**clear\n@@hpg 3\n>>\n");
    EXPECT_EQ(log.lines, (Lines{"hp 4"}));
    game->Main().mnuWindowMoveableClick();  // to the message window
    EXPECT_EQ(VisibleMarks(game->Main().MsgWindow), (std::vector<int>{1, 2, 3, 4}));
    game->Script().NextTag = "clear";
    game->Main().Advance();
    game->Tick();
    EXPECT_TRUE(VisibleMarks(game->Main().MsgWindow).empty());
    // Back in the panel, the gauge cleared meanwhile is not there either.
    game->Main().mnuWindowMoveableClick();
    EXPECT_EQ(game->Main().MsgBitmap.pixel(ui::kHPMarkLeft[0] + 10, ui::kHPMarkTop + 8), vrtest::kPanelColor);
    EXPECT_EQ(log.lines, (Lines{"hp 4", "hp 0"}));
}

TEST_F(Battle, TargetsCloseRingsAndLeaveTheirMarks) {
    Play("**sec1-1\n<<back red\n<<draw 0 bg\n@@target 1 300 200\n>>\n**two\n@@target 2 100 100\n>>\n");
    const QImage mark = ui::TargetPicture();
    EXPECT_TRUE(ShowsKeyed(game->Main().ScreenBitmap, 300, 200, mark));
    EXPECT_EQ(log.lines, (Lines{"target 300 200"}));
    // No ring stays behind: the background (red) around the mark is clean.
    const QImage& screen = game->Main().ScreenBitmap;
    for (const QPoint p : {QPoint(324 - 100, 224), QPoint(324, 224 + 190), QPoint(10, 10)}) {
        EXPECT_EQ(screen.pixel(p), vrtest::kRedBack) << p.x() << "," << p.y();
    }
    EXPECT_EQ(game->Script().Requests.TargetRequest, kNoRequest);
    EXPECT_TRUE(game->Main().Loop().Enabled());

    game->Script().NextTag = "two";
    game->Main().Advance();
    game->Tick();
    EXPECT_TRUE(ShowsKeyed(game->Main().ScreenBitmap, 300, 200, mark));
    EXPECT_TRUE(ShowsKeyed(game->Main().ScreenBitmap, 100, 100, mark));
    EXPECT_EQ(log.lines, (Lines{"target 300 200", "target 300 200", "target 100 100"}));
}

TEST_F(Battle, EachRingIsShownOnceWithTheMessageBandOverIt) {
    // The rings close in while the section's text is up: every frame shown
    // has the band as the last one has it, none the bare picture.
    game = std::make_unique<TestGame>("**sec1-1\n<<back red\n<<draw 0 bg\n@@target 1 300 200\n的を見よ。\n>>\n");
    game->Start();
    std::vector<QImage> frames;
    game->Main().View().onFrame = [&](const QImage& frame) { frames.push_back(frame.copy()); };
    game->Tick();
    ASSERT_GE(frames.size(), 7u);  // six rings and the mark
    const QImage& last = frames.back();
    int bare = 0;
    for (const QImage& frame : frames) {
        if (frame.copy(0, vrtest::kPanelTop, 640, 480 - vrtest::kPanelTop) !=
            last.copy(0, vrtest::kPanelTop, 640, 480 - vrtest::kPanelTop))
            ++bare;
    }
    EXPECT_EQ(bare, 0) << "of " << frames.size() << " frames";
}

TEST_F(Battle, TargetsFarOffTheScreenDoNoHarm) {
    Play("**sec1-1\n@@target 1 2147483647 -2147483648\n@@target 2 -30 440\n>>\n");
    EXPECT_EQ(log.lines, (Lines{"target 2147483647 -2147483648", "target -30 440"}));
    // The part of the second mark that lies on the screen is drawn.
    const QImage mark = ui::TargetPicture();
    EXPECT_EQ(game->Main().ScreenBitmap.pixel(0, 440 + 24), mark.pixel(30, 24) | 0xFF000000u);
}
