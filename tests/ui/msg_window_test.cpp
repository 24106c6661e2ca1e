// The separate message window on its own: its labels in text and choice
// mode, keys, clicks and drags, the blinking prompt on virtual time, and
// its shape from the background picture.

#include "common/platform/sjis.h"
#include "engine/images/bitmap_region.h"
#include "engine/ui/TFormMsg.h"
#include "engine/ui/msg_window_pictures.h"
#include "tests/ui/qt_app.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

using vr::StringList;
using vr::ui::TFormMsg;

namespace {

// Turns a UTF-8 literal into the Shift-JIS bytes the window is given. Plain ASCII strings are the
// same in both encodings, so the tests pass those unconverted.
std::string Sjis(const char* utf8) { return vr::sjis::FromUtf8(utf8); }

// Reads the palette, not painted pixels, so nothing has to be drawn before a colour is checked.
QColor TextColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

const QColor kWhite(255, 255, 255);
const QColor kSilver(0xC0, 0xC0, 0xC0);

class MsgWindow : public ::testing::Test {
protected:
    void SetUp() override {
        vrtest::App();
        window = std::make_unique<TFormMsg>(
            nullptr, [this] { return now; }, false);
        window->onAdvance = [this] { events.push_back("advance"); };
        window->onSkipStart = [this] { events.push_back("skip"); };
        window->onSkipStop = [this] { events.push_back("stop"); };
        window->onSelect = [this](int n) { events.push_back("select " + std::to_string(n)); };
    }
    void TearDown() override { window.reset(); }

    // Labels are numbered from 1 to TFormMsg::kLabels.
    QLabel& Msg(int n) { return *window->Label(n); }
    void Key(Qt::Key key) { QTest::keyClick(window.get(), key); }
    // The point is in the target's own coordinates, so (3, 8) on a label is near that label's left
    // edge, wherever it sits in the window.
    void Click(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(target, Qt::LeftButton, modifiers, at);
    }

    // Virtual milliseconds; time stands still unless a test changes this.
    std::uint32_t now = 5000;
    std::unique_ptr<TFormMsg> window;
    std::vector<std::string> events;
};

TEST_F(MsgWindow, TextModeShowsTheSpeakerAndFourLines) {
    // The first string is the speaker and goes to label 1; text lines start at label 2.
    window->ShowMsgText({Sjis("ミオ"), "one", "two"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Msg(1).isVisible());
    EXPECT_EQ(Msg(1).text(), QString::fromUtf8("ミオ"));
    EXPECT_EQ(Msg(1).geometry(), QRect(10, 10, 200, 16));
    EXPECT_EQ(Msg(2).text(), "one");
    EXPECT_EQ(Msg(3).text(), "two");
    EXPECT_FALSE(Msg(4).isVisible());
    EXPECT_EQ(TextColour(Msg(2)), kWhite);
    // The speaker's entry counts too: one name and two lines give 3.
    EXPECT_EQ(window->FLineCount, 3);

    // Acknowledged: the labels go, the window stays.
    window->HideMsgText();
    for (int n = 1; n <= TFormMsg::kLabels; ++n) EXPECT_FALSE(Msg(n).isVisible()) << n;
    EXPECT_TRUE(window->isVisible());

    // No speaker, any letter case; six lines: four have labels.
    window->ShowMsgText({"NON", "1", "2", "3", "4", "5", "6"});
    EXPECT_FALSE(Msg(1).isVisible());
    EXPECT_EQ(Msg(5).text(), "4");
    // Seven strings came in, but the count stops at the five labels: the hidden speaker's and four
    // lines. "5" and "6" are dropped.
    EXPECT_EQ(window->FLineCount, 5);
}

TEST_F(MsgWindow, ChoicesAreHighlightedByKeysAndTakenByEnterOrClick) {
    // Set before ShowMsgText, so that the labels are laid out for choices. Label 1 then holds the
    // first choice instead of a speaker, at a different place and width.
    window->FSelectMode = true;
    window->ShowMsgText({"A", "B", "C"});
    EXPECT_EQ(Msg(1).geometry(), QRect(20, 10, 580, 16));
    EXPECT_EQ(TextColour(Msg(1)), kSilver);
    EXPECT_EQ(window->FLineCount, 3);
    EXPECT_FALSE(window->Prompt()->isVisible());
    EXPECT_FALSE(window->PromptBlinking());

    Key(Qt::Key_Return);  // nothing highlighted: nothing taken
    EXPECT_TRUE(events.empty());
    Key(Qt::Key_Up);  // from none, Up gives the last
    EXPECT_EQ(window->FCurLine, 3);
    EXPECT_EQ(TextColour(Msg(3)), kWhite);
    EXPECT_EQ(TextColour(Msg(1)), kSilver);
    Key(Qt::Key_Down);  // past the last: the first
    EXPECT_EQ(window->FCurLine, 1);
    Key(Qt::Key_Return);
    // The exact list also shows that moving the highlight with Up and Down reports nothing by
    // itself.
    EXPECT_EQ(events, std::vector<std::string>{"select 1"});

    // The background takes no clicks while choices are shown; a label does.
    events.clear();
    Click(window.get(), QPoint(320, 125));
    EXPECT_TRUE(events.empty());
    // Choice 1 is still highlighted from the keys, yet the clicked label decides which choice is
    // taken.
    Click(&Msg(2), QPoint(3, 8));
    EXPECT_EQ(events, std::vector<std::string>{"select 2"});
}

TEST_F(MsgWindow, TextModeAdvancesByEnterAndClicksAndSkipsByF1F2) {
    window->ShowMsgText({"non", "text"});
    // The cases run in turn on the same window without showing the text again, so none of them may
    // use up the text. An empty expected list means that no callback at all may come.
    const struct {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"enter", [&] { Key(Qt::Key_Return); }, {"advance"}},
        {"f1", [&] { Key(Qt::Key_F1); }, {"skip"}},
        {"f2", [&] { Key(Qt::Key_F2); }, {"stop"}},
        {"other key", [&] { Key(Qt::Key_Up); }, {}},
        {"background click", [&] { Click(window.get(), QPoint(320, 125)); }, {"advance"}},
        {"label click", [&] { Click(&Msg(2), QPoint(3, 8)); }, {"advance"}},
        {"shift click", [&] { Click(window.get(), QPoint(320, 125), Qt::ShiftModifier); }, {}},
    };
    for (const auto& c : cases) {
        events.clear();
        c.act();
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(MsgWindow, ThePromptBlinksEachSecondWhileTextWaits) {
    window->ShowMsgText({"non", "text"});
    // Without a blinking prompt the steps below would say nothing, so the test ends here.
    ASSERT_TRUE(window->PromptBlinking());
    // Times count from the moment the text was shown. At these steps the prompt is visible when
    // after / 1000 is odd: 999 gives 0, hidden; 1000 gives 1, visible; 2000 gives 2, hidden; 3050
    // gives 3, visible.
    const struct {
        std::uint32_t after;
        bool visible;
    } steps[] = {{50, false}, {999, false}, {1000, true}, {1999, true}, {2000, false}, {3050, true}};
    const std::uint32_t start = now;
    for (const auto& s : steps) {
        // The time has to be set first, because BlinkPrompt decides by the clock at the moment of
        // the call.
        now = start + s.after;
        window->BlinkPrompt();
        EXPECT_EQ(window->Prompt()->isVisible(), s.visible) << s.after;
    }
    window->ResetMsgState();
    EXPECT_FALSE(window->Prompt()->isVisible());
    now += 1000;
    // A blink call that comes after the reset must not bring the prompt back.
    window->BlinkPrompt();
    EXPECT_FALSE(window->Prompt()->isVisible());
}

TEST_F(MsgWindow, ShiftDragMovesTheWindow) {
    window->ShowMsgText({"non", "text"});
    window->move(100, 200);
    const QPoint grip(320, 125);
    const QPoint global = window->mapToGlobal(grip);
    QMouseEvent press(QEvent::MouseButtonPress, grip, global, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &press);
    QMouseEvent start(QEvent::MouseMove, grip, global, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &start);
    const QPoint to = global + QPoint(40, -30);
    QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &move);
    // A Wayland compositor moves windows only itself, from the press (when
    // it has a seat): the program moves nothing there.
    EXPECT_EQ(window->pos(), vrtest::OnWayland() ? QPoint(100, 200) : QPoint(140, 170));
    EXPECT_TRUE(events.empty());  // a drag is no click

    // The button's release ends it: the bare pointer moves alone.
    QMouseEvent release(QEvent::MouseButtonRelease, window->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &release);
    const QPoint away = to + QPoint(25, 25);
    QMouseEvent bare(QEvent::MouseMove, window->mapFromGlobal(away), away, Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &bare);
    EXPECT_EQ(window->pos(), vrtest::OnWayland() ? QPoint(100, 200) : QPoint(140, 170));
}

TEST_F(MsgWindow, ThePictureGivesSizeAndShape) {
    // Default: 640 x 130 with its corners cut away.
    EXPECT_EQ(window->size(), QSize(640, 130));
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(window->mask().contains(QPoint(0, 129)));
    EXPECT_TRUE(window->mask().contains(QPoint(320, 65)));
    EXPECT_EQ(window->PanelPicture().pixel(0, 0), vr::ui::kMsgBackKey);

    // A window picture with a hole, and its own size.
    QImage shaped(300, 100, QImage::Format_RGB32);
    shaped.fill(Qt::black);
    {
        QPainter p(&shaped);
        p.fillRect(10, 10, 280, 80, QColor(40, 60, 90));
        p.fillRect(100, 40, 20, 20, Qt::black);
    }
    QImage panel(640, 130, QImage::Format_RGB32);
    panel.fill(QColor(1, 2, 3));
    window->SetPictures(panel, shaped);
    EXPECT_EQ(window->size(), QSize(300, 100));
    EXPECT_EQ(window->mask(), vr::CreateBmpRgn(shaped));
    EXPECT_FALSE(window->mask().contains(QPoint(105, 45)));
    EXPECT_EQ(window->PanelPicture(), panel);

    // Only a panel picture: the window takes it.
    TFormMsg other(
        nullptr, [] { return 0u; }, false);
    other.SetPictures(shaped, QImage());
    EXPECT_EQ(other.BackBitmap(), shaped);
}

}  // namespace
