// The component's services on desktop windows, with real widgets on the
// offscreen platform.

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/modal.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace vr;
using vrtest::App;
using vrtest::OnModal;

// Each row opens the real dialog, answers it from a handler and compares the returned path and the
// title that was shown. A null title and an empty one both give the default title; cancelling
// gives an empty string.
TEST(SelectFolder, GivesThePickedFolderOrNothing) {
    App();
    vrtest::TempDir dir;
    std::filesystem::create_directories(dir / "Picked Folder");
    struct Case {
        const char* name;
        const char* title;  // Shift_JIS as given, none when null
        QString shownTitle;
        bool accept;
        std::string result;
    };
    // The table keeps only the c_str() pointer, so this string has to outlive the loop.
    const std::string titleSjis = sjis::FromUtf8("ゲームを選ぶ");
    const Case cases[] = {
        {"no title", nullptr, QStringLiteral("フォルダを選んで下さい"), true, (dir / "Picked Folder").string()},
        {"empty title", "", QStringLiteral("フォルダを選んで下さい"), true, (dir / "Picked Folder").string()},
        {"its own title", titleSjis.c_str(), QStringLiteral("ゲームを選ぶ"), true, (dir / "Picked Folder").string()},
        {"cancelled", nullptr, QStringLiteral("フォルダを選んで下さい"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        // The handler is set up first because SelectFolder does not return until the dialog is
        // answered. It writes to `title` by reference, and `answered` tells afterwards whether it
        // ran at all.
        auto answered = OnModal(QStringLiteral("SelectFolderDialog"), [&](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            title = dialog->windowTitle();
            if (!c.accept) {
                dialog->reject();
                return;
            }
            // The folder the dialog shows is the one taken.
            dialog->setDirectory(QString::fromStdString((dir / "Picked Folder").string()));
            // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
            // it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(TVrSystem().SelectFolder(nullptr, c.title), c.result);
        EXPECT_TRUE(*answered);
        EXPECT_EQ(title, c.shownTitle);
    }
}

// The odd parent size makes the rounding visible: 441 / 2 gives 220 and 381 / 2 gives 190, hence
// 320 and 240.
TEST(CenterWndPosByParent, PutsTheWindowInTheMiddleOfItsParent) {
    App();
    QWidget parent;
    parent.setGeometry(100, 50, 641, 481);
    QWidget form;
    form.resize(200, 100);
    TVrSystem().CenterWndPosByParent(&parent, &form);
    // The offscreen platform draws no frames: 100 + (641 - 200) / 2 and
    // 50 + (481 - 100) / 2, halves rounded down.
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(320, 240));
    TVrSystem().CenterWndPosByParent(nullptr, &form);  // no parent: left where it is
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(320, 240));
}

TEST(GetDesktopSize, IsTheScreensAvailableGeometry) {
    App();
    tagRECT rect;
    ASSERT_TRUE(TVrSystem().GetDesktopSize(rect));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(rect.left, area.left());
    EXPECT_EQ(rect.top, area.top());
    // The right and bottom edges of a tagRECT lie one past the area, while QRect::right() is left
    // + width - 1; that is why the differences are compared and not the edges.
    EXPECT_EQ(rect.right - rect.left, area.width());
    EXPECT_EQ(rect.bottom - rect.top, area.height());
    EXPECT_GT(area.width(), 0);
}
