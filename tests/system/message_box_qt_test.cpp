/*
 * Shows the real Qt message boxes on a running application and answers them with simulated clicks
 * and keys. A box blocks its caller until it is closed, so each test first starts a timer through
 * AnswerNextBox and then makes the call that opens the box. The timer fires inside the box's own
 * event loop, copies what is visible into a Seen and closes the box. The test then compares that
 * record and the returned answer.
 */
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/message_box_qt.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace vr;

namespace {

using vrtest::App;

// What the user saw in the box that was answered.
struct Seen {
    QString caption;
    int width = 0;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Waits for the next modal message box, notes what it shows and lets
// `answer` close it as a user would.
void AnswerNextBox(Seen& seen, std::function<void(QMessageBox*)> answer) {
    // Owned by the application in case no box ever appears; otherwise the timer deletes itself
    // after its one answer.
    auto* timer = new QTimer(&App());
    // `seen` is held by reference and has to live until the box is answered, while `answer` is
    // copied because this function returns before it is used.
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until a box is up and visible, this just waits for the next tick, 5 ms later.
        if (!box || !box->isVisible()) return;
        // Stopped before the answer, so that this timer cannot also answer a later box.
        timer->stop();
        timer->deleteLater();
        // All is read before `answer` runs, since closing the box lets the blocked caller go on
        // and the box may be gone by then.
        seen.caption = box->windowTitle();
        seen.width = box->width();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        answer(box);
    });
    timer->start(5);
}

void Click(QMessageBox* box, QMessageBox::StandardButton which) {
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

class QtMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        // Widgets need the application object, so it has to exist before a box can be shown.
        App();
        InstallQtMessageBoxes();
    }
    void TearDown() override { InstallMessageBoxShower(nullptr); }
    TVrSystem sys;
};

}  // namespace

TEST_F(QtMessageBoxes, ConfirmationHasYesAndNo) {
    struct Case {
        std::function<void(QMessageBox*)> answer;
        bool expected;
    };
    // Escape and closing the window count as No, so only a click on Yes or the Return key
    // confirms.
    const Case cases[] = {
        {[](QMessageBox* b) { Click(b, QMessageBox::Yes); }, true},
        {[](QMessageBox* b) { Click(b, QMessageBox::No); }, false},
        {[](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
        {[](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, true},  // Yes is the default
        {[](QMessageBox* b) { b->close(); }, false},
    };
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(seen, c.answer);
        EXPECT_EQ(sys.ShowConfirmMsgByRsrc(2), c.expected);
        EXPECT_EQ(seen.caption, QStringLiteral("確認"));
        EXPECT_EQ(seen.text, QStringLiteral("終了してよろしいですか？"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, (QStringList{"はい(&Y)", "いいえ(&N)"}));
    }
}

TEST_F(QtMessageBoxes, OtherKindsHaveOneYesButton) {
    struct Case {
        std::function<void()> show;
        const char* caption;
        QMessageBox::Icon icon;
        const char* text;
    };
    const std::string sjisText = sjis::FromUtf8("該当するスクリプト・ファイルがありません。\n実行を中止します。");
    // The first text goes in as Shift_JIS and must be shown decoded, with its line break kept. The
    // last row asks for a number without a text: the box still appears, but empty.
    const Case cases[] = {
        {[&] { sys.ShowErrorMsg(sjisText.c_str()); }, "エラー", QMessageBox::Critical,
         "該当するスクリプト・ファイルがありません。\n実行を中止します。"},
        {[&] { sys.ShowInfoMsg("done"); }, "情報", QMessageBox::Information, "done"},
        {[&] { sys.ShowWarningMsgByRsrc(1); }, "警告", QMessageBox::Warning,
         "このゲームは、16ビット以上で美しく表示されるように最適化されています。\n"
         "現在の画面の設定では、一部色落ちするかもしれません。"},
        {[&] { sys.ShowErroMsgByRsrc(12345); }, "エラー", QMessageBox::Critical, ""},
    };
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(seen, [](QMessageBox* b) { Click(b, QMessageBox::Yes); });
        c.show();
        EXPECT_EQ(seen.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.text, QString::fromUtf8(c.text));
        EXPECT_EQ(seen.buttons, QStringList{"はい(&Y)"});
    }
    // Yes from an information box is no confirmation.
    Seen seen;
    AnswerNextBox(seen, [](QMessageBox* b) { Click(b, QMessageBox::Yes); });
    // Called directly because ShowInfoMsg hands no answer back to the test.
    EXPECT_FALSE(ShowQtMessageBox(MessageKind::Information, "x"));
}

// The window's title bar shows the caption with the program's name after it
// ("確認 — Varnelo デモ"); a box is wide enough for all of it, however short
// its text.
TEST_F(QtMessageBoxes, TheBoxIsWideEnoughForItsWholeTitle) {
    // The display name belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Varnelo デモ — とても長いゲームの名前"));
    Seen seen;
    AnswerNextBox(seen, [](QMessageBox* b) { Click(b, QMessageBox::Yes); });
    sys.ShowInfoMsg("ok");
    const QString title = QStringLiteral("情報 — ") + QGuiApplication::applicationDisplayName();
    // The title is measured in the widget font, and the box must be at least that wide although
    // its text is only "ok".
    EXPECT_GE(seen.width, QFontMetrics(QApplication::font("QWidget")).horizontalAdvance(title)) << seen.width;
    QGuiApplication::setApplicationDisplayName(before);
}
