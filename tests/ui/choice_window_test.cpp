// The choice window: sizing to its choices, highlighting by mouse and keys,
// and the modal results of a click, Enter and closing it.

#include "common/platform/sjis.h"
#include "engine/ui/TFormSysSelect.h"
#include "tests/ui/modal.h"
#include "tests/ui/qt_app.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace vr;
using vr::ui::TFormSysSelect;

namespace {

// Converts UTF-8 literals with sjis::FromUtf8, the form SetChoices is given here. List order sets
// the numbers: the first text is choice 1.
StringList Texts(std::initializer_list<const char*> utf8) {
    StringList list;
    for (const char* t : utf8) list.push_back(sjis::FromUtf8(t));
    return list;
}

QColor LabelColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// The action is registered before exec(), which blocks until the window closes. It therefore has
// to end by closing the window, and the flag proves that it ran at all.
int RunWith(TFormSysSelect& w, std::function<void(QWidget*)> action) {
    auto done = vrtest::OnModal("FormSysSelect", std::move(action));
    const int result = w.exec();
    EXPECT_TRUE(*done);
    return result;
}

class ChoiceWindow : public ::testing::Test {
protected:
    QApplication& app = vrtest::App();  // before any widget
    TFormSysSelect window;
};

}  // namespace

TEST_F(ChoiceWindow, SizesToItsVisibleLabels) {
    window.SetChoices(Texts({"はい", "いいえ", "もう一度考える"}));
    int widest = 0;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(window.Label(n)->isHidden());
        widest = std::max(widest, window.Label(n)->width());
    }
    EXPECT_TRUE(window.Label(4)->isHidden());
    EXPECT_EQ(window.width(), widest + 20);
    // Choice 3 has its top at 55 and is 16 high, so the height is 55 + 16 + 10 = 81; the hidden
    // fourth label adds nothing.
    EXPECT_EQ(window.height(), 55 + 16 + 10);  // bottom of Sel3 plus 10
    EXPECT_EQ(window.LastChoice, 3);
    EXPECT_EQ(window.CurrentChoice, 0);
    EXPECT_EQ(window.Label(2)->text(), QString::fromUtf8("いいえ"));
}

TEST_F(ChoiceWindow, ColourNamesAndEmptyTextsKeepTheirNumbers) {
    window.SetChoices(Texts({"A", "cl_Red", "", "D"}));
    EXPECT_FALSE(window.Label(1)->isHidden());
    EXPECT_TRUE(window.Label(2)->isHidden());
    EXPECT_TRUE(window.Label(3)->isHidden());
    EXPECT_FALSE(window.Label(4)->isHidden());
    // Hidden entries still count and keep their rows: D remains choice 4 with its top at 78, which
    // gives a height of 78 + 16 + 10 = 104.
    EXPECT_EQ(window.LastChoice, 4);
    EXPECT_EQ(window.height(), 78 + 16 + 10);
}

TEST_F(ChoiceWindow, ArrowKeysWrapAndEnterTakesTheHighlight) {
    window.SetChoices(Texts({"A", "B", "C"}));
    std::vector<int> seen;
    const int result = RunWith(window, [&](QWidget* w) {
        // Before the window runs CurrentChoice is 0, as the sizing test checks; inside exec() it
        // is -1 until something is highlighted.
        EXPECT_EQ(window.CurrentChoice, -1);
        QTest::keyClick(w, Qt::Key_Return);  // nothing highlighted: nothing taken
        EXPECT_TRUE(w->isVisible());
        // From no highlight, Down goes to the last choice, 3, and the next Down wraps to 1. Up
        // wraps back to 3, then steps to 2.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
            QTest::keyClick(w, key);
            seen.push_back(window.CurrentChoice);
        }
        EXPECT_EQ(LabelColor(window.Label(2)), QColor(255, 255, 255));
        // Choice 3 was highlighted one key earlier, so this checks that losing the highlight
        // restores the silver.
        EXPECT_EQ(LabelColor(window.Label(3)), QColor(192, 192, 192));
        QTest::keyClick(w, Qt::Key_Escape);  // no cancel key
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 3, 2}));
    EXPECT_EQ(result, 2);
}

TEST_F(ChoiceWindow, AClickTakesTheLabelUnderTheMouse) {
    window.SetChoices(Texts({"A", "B", "C"}));
    const int result = RunWith(window, [&](QWidget*) {
        vrtest::MouseMove(window.Label(2), QPoint(3, 5));
        EXPECT_EQ(window.CurrentChoice, 2);
        EXPECT_EQ(LabelColor(window.Label(2)), QColor(255, 255, 255));
        QTest::mouseClick(window.Label(2), Qt::LeftButton, {}, QPoint(3, 5));
    });
    EXPECT_EQ(result, 2);
}

TEST_F(ChoiceWindow, ClosingItOtherwiseTakesNoChoice) {
    window.SetChoices(Texts({"A", "B"}));
    const int result = RunWith(window, [&](QWidget* w) { w->close(); });
    // Choices count from 1, so a result of 0 or below cannot be mistaken for one.
    EXPECT_LE(result, 0);
}
