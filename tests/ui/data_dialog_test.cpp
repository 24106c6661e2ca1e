// The save/load dialog: arming, disarming, deleting and confirming slots in
// both modes, with the mouse and the keys, and the results it closes with.

#include "common/platform/sjis.h"
#include "engine/ui/TFormDataSel.h"
#include "tests/ui/modal.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QImage>
#include <QLabel>
#include <QToolButton>

using namespace vr;
using vr::ui::TFormDataSel;

namespace {

// Marks an unused slot. The dialog gets the same string as EmptySlotText, so the two must stay
// identical for a slot to count as empty.
const std::string kEmpty = sjis::FromUtf8("－－ 空き －－");

// Builds the ten slot texts with the given ones filled in. Slots count from 1 and the list from 0,
// so slot 4 lands in list[3]; a number outside 1 to 10 would index past the list.
StringList Slots(std::initializer_list<std::pair<int, const char*>> used) {
    StringList list(10, kEmpty);
    for (auto [slot, text] : used) list[static_cast<std::size_t>(slot - 1)] = sjis::FromUtf8(text);
    return list;
}

QColor Color(const TFormDataSel& d, int slot) { return d.Label(slot)->palette().color(QPalette::WindowText); }
// Finds a button by its Qt object name, so renaming one in the dialog breaks these tests.
// findChild gives null for an unknown name, and the callers use the result directly.
QToolButton* Button(QWidget* d, const char* name) { return d->findChild<QToolButton*>(name); }

// The colours tell a slot's state: lime is armed, red deleted, white highlighted and silver none
// of these.
const QColor kLime(0, 255, 0), kRed(255, 0, 0), kWhite(255, 255, 255), kSilver(192, 192, 192);

class DataDialog : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.EmptySlotText = kEmpty;
        dialog.SaveCaption = sjis::FromUtf8("第二章");
    }
    // Runs the dialog modally and returns its result. The action is registered first because
    // exec() blocks, and it has to close the dialog for exec() to return.
    int Run(std::function<void(QWidget*)> action) {
        auto done = vrtest::OnModal("FormDataSel", std::move(action));
        const int result = dialog.exec();
        EXPECT_TRUE(*done);
        return result;
    }
    QApplication& app = vrtest::App();  // before any widget
    TFormDataSel dialog;
};

}  // namespace

TEST_F(DataDialog, LoadModeArmsOnlyUsedSlots) {
    dialog.SaveMode = 0;
    dialog.SetSlotTexts(Slots({{3, "2024/5/1 10:0:0 序章"}}));
    const int result = Run([&](QWidget* d) {
        EXPECT_FALSE(Button(d, "sbApply")->isEnabled());
        QTest::mouseClick(dialog.Label(1), Qt::LeftButton);  // empty: nothing
        EXPECT_EQ(dialog.Armed, 0);
        EXPECT_FALSE(Button(d, "sbApply")->isEnabled());
        QTest::mouseClick(dialog.Label(3), Qt::LeftButton);
        EXPECT_EQ(dialog.Armed, 1);
        EXPECT_EQ(Color(dialog, 3), kLime);
        EXPECT_TRUE(Button(d, "sbApply")->isEnabled());
        EXPECT_FALSE(Button(d, "sbDelete")->isEnabled());  // never in load mode
        QTest::mouseClick(Button(d, "sbApply"), Qt::LeftButton);
    });
    EXPECT_EQ(result, 3);
}

TEST_F(DataDialog, SaveModeShowsTheNewTextAndARightClickRestoresTheOld) {
    dialog.SaveMode = 1;
    dialog.SetSlotTexts(Slots({{4, "2024/5/1 10:0:0 序章"}}));
    // Taken before arming, because an armed slot in save mode shows the text of the new save
    // instead.
    const std::string old = dialog.SlotText(4);
    const int result = Run([&](QWidget* d) {
        QTest::mouseClick(dialog.Label(4), Qt::LeftButton);
        const QString shown = dialog.Label(4)->text();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(" 第二章"))) << shown.toStdString();
        // The text is stamped with the current date, so just the year is compared, along with the
        // caption at the end.
        EXPECT_TRUE(shown.contains(QString::number(QDate::currentDate().year()) + "/"));
        EXPECT_EQ(Color(dialog, 4), kLime);
        QTest::mouseClick(dialog.Label(6), Qt::LeftButton);  // another slot while armed: ignored
        EXPECT_EQ(dialog.CurrentSlot, 4);
        QTest::mouseClick(dialog.Label(4), Qt::RightButton);
        EXPECT_EQ(dialog.Armed, 0);
        EXPECT_EQ(dialog.SlotText(4), old);
        // The right click disarmed slot 4, so slot 6 can be armed now; the same click was ignored
        // a moment ago.
        QTest::mouseClick(dialog.Label(6), Qt::LeftButton);
        QTest::mouseClick(Button(d, "sbApply"), Qt::LeftButton);
    });
    EXPECT_EQ(result, 6);
    StringList texts;
    dialog.GetSlotTexts(texts);
    ASSERT_EQ(texts.size(), 10u);
    // Slot 4 was armed for a while but must come back unchanged, while slot 6 (index 5) carries
    // the new save.
    EXPECT_EQ(texts[3], old);
    EXPECT_TRUE(sjis::ToQString(texts[5]).endsWith(QString::fromUtf8("第二章")));
}

TEST_F(DataDialog, DeletingASlotShowsItEmptyInRedAndConfirmsWithItsNumber) {
    dialog.SaveMode = 1;
    dialog.SetSlotTexts(Slots({{2, "2024/5/1 10:0:0 序章"}}));
    const int result = Run([&](QWidget* d) {
        QTest::mouseClick(dialog.Label(2), Qt::LeftButton);
        ASSERT_TRUE(Button(d, "sbDelete")->isEnabled());
        QTest::mouseClick(Button(d, "sbDelete"), Qt::LeftButton);
        EXPECT_EQ(dialog.SlotText(2), kEmpty);
        EXPECT_EQ(Color(dialog, 2), kRed);
        EXPECT_EQ(dialog.Armed, 0);
        // Armed is already 0 here, yet Apply still closes the dialog with 2, the number of the
        // deleted slot. The caller learns of the deletion through that result and the emptied
        // text.
        QTest::mouseClick(Button(d, "sbApply"), Qt::LeftButton);  // the buttons kept their state
    });
    EXPECT_EQ(result, 2);
    StringList texts;
    dialog.GetSlotTexts(texts);
    EXPECT_EQ(texts[1], kEmpty);
}

TEST_F(DataDialog, AfterADeleteArmingAnotherSlotDisablesDelete) {
    dialog.SaveMode = 1;
    dialog.SetSlotTexts(Slots({{2, "2024/5/1 10:0:0 序章"}}));
    const int result = Run([&](QWidget* d) {
        QTest::mouseClick(dialog.Label(2), Qt::LeftButton);
        QTest::mouseClick(Button(d, "sbDelete"), Qt::LeftButton);
        QTest::mouseClick(dialog.Label(5), Qt::LeftButton);
        // Delete was left enabled by the deletion, and arming slot 5 turns it off. After Escape,
        // arming the same slot turns it on, so the button depends on what came before and not just
        // on the slot.
        EXPECT_FALSE(Button(d, "sbDelete")->isEnabled());
        QTest::keyClick(d, Qt::Key_Escape);  // disarms, does not close
        EXPECT_EQ(dialog.Armed, 0);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(dialog.Label(5), Qt::LeftButton);
        EXPECT_TRUE(Button(d, "sbDelete")->isEnabled());
        QTest::mouseClick(Button(d, "sbCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(result, -1);
}

TEST_F(DataDialog, KeysHighlightFromTheBottomAndEnterArms) {
    dialog.SaveMode = 1;
    dialog.SetSlotTexts(Slots({}));
    const int result = Run([&](QWidget* d) {
        // With nothing highlighted, Down starts at slot 10. The next Down wraps to 1, and Up wraps
        // back to 10.
        QTest::keyClick(d, Qt::Key_Down);
        EXPECT_EQ(dialog.CurrentSlot, 10);
        EXPECT_EQ(Color(dialog, 10), kWhite);
        QTest::keyClick(d, Qt::Key_Down);
        EXPECT_EQ(dialog.CurrentSlot, 1);
        QTest::keyClick(d, Qt::Key_Up);
        EXPECT_EQ(dialog.CurrentSlot, 10);
        // Slot 1 lost the highlight to slot 10 and must drop back to silver.
        EXPECT_EQ(Color(dialog, 1), kSilver);
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_EQ(dialog.Armed, 1);
        EXPECT_EQ(Color(dialog, 10), kLime);
        EXPECT_TRUE(d->isVisible());  // Enter arms, it does not confirm
        QTest::mouseClick(Button(d, "sbApply"), Qt::LeftButton);
    });
    EXPECT_EQ(result, 10);
}

TEST_F(DataDialog, CancelAndClosingGiveMinusOne) {
    dialog.SaveMode = 1;
    dialog.SetSlotTexts(Slots({{1, "2024/5/1 10:0:0 序章"}}));
    const struct {
        const char* what;
        std::function<void(QWidget*)> close;
    } cases[] = {
        {"cancel", [](QWidget* d) { QTest::mouseClick(Button(d, "sbCancel"), Qt::LeftButton); }},
        {"window manager", [](QWidget* d) { d->close(); }},
    };
    // The same dialog runs twice, so this also checks that it can be opened again after being
    // cancelled.
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.close), -1) << c.what;
    }
}

TEST_F(DataDialog, TheHeadingSaysWhichDialogItIs) {
    const struct {
        std::uint8_t mode;
        const char* heading;
    } cases[] = {{1, "セーブ"}, {0, "ロード"}};
    for (const auto& c : cases) {
        dialog.SaveMode = c.mode;
        Run([&](QWidget* d) {
            auto* heading = d->findChild<QLabel*>("lMode");
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->text().toStdString(), c.heading);
            // Drawn in white on the black dialog, clear of the buttons.
            const QImage shot = d->grab(heading->geometry()).toImage();
            // Counts pixels with all three channels above 200. The silver of idle slots, 192,
            // stays below that, so silver text would not pass for white.
            int white = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) > 200 && qBlue(shot.pixel(x, y)) > 200)
                        ++white;
            // A low threshold instead of an exact count, since the number of bright pixels depends
            // on the font and its smoothing.
            EXPECT_GT(white, 20) << c.heading;
            for (const char* name : {"sbDelete", "sbApply", "sbCancel"})
                EXPECT_FALSE(heading->geometry().intersects(Button(d, name)->geometry())) << name;
            QTest::mouseClick(Button(d, "sbCancel"), Qt::LeftButton);
        });
    }
}

// The preview beside the list: the picture, date and caption of the slot
// highlighted (by the mouse or the keys); nothing for an empty slot or one
// without a picture but its text; in save mode the armed slot shows the
// save about to be made. The list keeps its place.
TEST_F(DataDialog, PreviewShowsTheHighlightedSlotsPictureDateAndCaption) {
    dialog.SaveMode = 1;
    dialog.SetSlotTexts(Slots({{2, "2024/5/1 10:0:0 序章 はじまり"}, {4, "2024/5/2 11:5:0 第一章"}}));
    // Indexed from 0, so pictures[1] belongs to slot 2. The others stay null images, which is how
    // slot 4 comes to be used but without a picture.
    std::array<QImage, TFormDataSel::kSlots> pictures;
    pictures[1] = QImage(160, 120, QImage::Format_RGB32);
    pictures[1].fill(Qt::red);
    dialog.SetThumbnails(pictures);
    // Blue against the red of slot 2: each picture is a single colour, so one pixel tells which of
    // them the preview shows.
    dialog.NewSaveThumbnail = QImage(160, 120, QImage::Format_RGB32);
    dialog.NewSaveThumbnail.fill(Qt::blue);
    Run([&](QWidget* d) {
        // Pins the first row at its place and size, so that the preview cannot push the list
        // aside.
        EXPECT_EQ(dialog.Label(1)->geometry(), QRect(10, 10, 400, 16));
        EXPECT_TRUE(dialog.PreviewPicture().isNull());
        // Calls the label's handler directly, which highlights the slot without a real pointer
        // movement.
        dialog.Label(2)->onMove();
        EXPECT_EQ(dialog.PreviewPicture().pixel(0, 0), QColor(Qt::red).rgb());
        // The slot text is split after the time: "2024/5/1 10:0:0" is the date, and the rest is
        // the caption, including the space inside it.
        EXPECT_EQ(dialog.PreviewDate().toStdString(), "2024/5/1 10:0:0");
        EXPECT_EQ(dialog.PreviewCaption().toStdString(), "序章 はじまり");
        dialog.Label(4)->onMove();  // used, but saved without a picture
        EXPECT_TRUE(dialog.PreviewPicture().isNull());
        EXPECT_EQ(dialog.PreviewCaption().toStdString(), "第一章");
        dialog.Label(5)->onMove();  // empty
        EXPECT_TRUE(dialog.PreviewPicture().isNull());
        EXPECT_EQ(dialog.PreviewDate().toStdString(), "");
        // The keys: Up from 5 highlights 4, then 3 (empty), then 2.
        QTest::keyClick(d, Qt::Key_Up);
        EXPECT_EQ(dialog.PreviewCaption().toStdString(), "第一章");
        QTest::keyClick(d, Qt::Key_Up);
        QTest::keyClick(d, Qt::Key_Up);
        EXPECT_EQ(dialog.PreviewPicture().pixel(0, 0), QColor(Qt::red).rgb());
        // Armed in save mode: the new save's picture and caption.
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_EQ(dialog.PreviewPicture().pixel(0, 0), QColor(Qt::blue).rgb());
        EXPECT_EQ(dialog.PreviewCaption().toStdString(), "第二章");
        QTest::keyClick(d, Qt::Key_Escape);
        // Escape disarms without closing, so the preview has to return from the new save to the
        // picture stored for slot 2.
        EXPECT_EQ(dialog.PreviewPicture().pixel(0, 0), QColor(Qt::red).rgb());
        Button(d, "sbCancel")->click();
    });
}
