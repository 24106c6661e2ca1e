// The player's own saves through the real main window: the save point's
// picture beside a slot and in the dialog, F5 and F9 with their question
// and refusals, the autosave menu, damaged files, and a folder that takes
// no file.

#include "common/platform/sjis.h"
#include "engine/images/thumbnail.h"
#include "engine/persist/extra_saves.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/slot_text.h"
#include "engine/ui/save_thumbnails.h"
#include "tests/persist/persist_fixture.h"
#include "tests/ui/modal.h"
#include "tests/ui/test_game.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

using namespace vr;
using persist::SlotRecords;
using vrtest::TestGame;

namespace {

// A red scene at the save point, then two messages; the second one sets
// f7 after the save point.
const char* kScript = R"(**sec1-1
<<back red
<<draw 0 bg
++set f7 = 3
++svpoint opn chapter Chapter1
>>nowait
**chapter
>>nowait
**non
第一章。
>>
**non
第二章。
++set f7 = 99
>>
**non
第三章。
>>
)";

void Trigger(TestGame& g, const char* name) {
    QAction* action = g.Main().MenuAction(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
    QCoreApplication::processEvents();
}

std::filesystem::path SaveDir(TestGame& g) { return persist::SaveFolder(g.AppName()); }
std::string Prefix(TestGame& g) {
    std::string name = persist::SaveFileName(g.AppName(), 0);
    name.pop_back();
    return name;
}

bool IsRed(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

}  // namespace

// Saving into a slot writes the save point's picture beside it; the next
// dialog shows it in its preview.
TEST(ExtraSavesWindow, ASlotSaveKeepsThePictureOfItsSavePoint) {
    TestGame g(kScript);
    g.Start();
    g.Tick(3);
    ASSERT_TRUE(g.Script().WaitForClick);
    ASSERT_FALSE(g.Main().SavePointPicture().isNull());
    EXPECT_TRUE(IsRed(g.Main().SavePointPicture().pixel(100, 100)));
    auto saved = vrtest::OnModal("FormDataSel", [&](QWidget* d) {
        QTest::mouseClick(g.DataSel().Label(3), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QToolButton*>("sbApply"), Qt::LeftButton);
    });
    Trigger(g, "mnuSave");
    ASSERT_TRUE(*saved);
    const QImage thumbnail = ui::ReadSaveThumbnail(g.AppName(), persist::SaveFileName(g.AppName(), 2));
    ASSERT_EQ(thumbnail.size(), QSize(160, 120));
    EXPECT_TRUE(IsRed(thumbnail.pixel(20, 20)));
    g.Tick();  // Load is enabled on the tick after a save

    auto shown = vrtest::OnModal("FormDataSel", [&](QWidget* d) {
        g.DataSel().Label(3)->onMove();
        EXPECT_TRUE(IsRed(g.DataSel().PreviewPicture().pixel(20, 20)));
        EXPECT_EQ(g.DataSel().PreviewCaption().toStdString(), "Chapter1");
        d->findChild<QToolButton*>("sbCancel")->click();
    });
    Trigger(g, "mnuLoad");
    EXPECT_TRUE(*shown);
    EXPECT_TRUE(g.Boxes.empty());
}

// F5 stores the save point; F9 asks, and "yes" goes back to it with its
// flags, "no" leaves the game where it is. The game's Load items follow
// its slots alone.
TEST(ExtraSavesWindow, QuickSaveAndQuickLoadAskFirst) {
    TestGame g(kScript);
    g.Start();
    g.Tick(3);
    Trigger(g, "mnuQuickSave");
    EXPECT_TRUE(std::filesystem::exists(SaveDir(g) / (Prefix(g) + "Q")));
    EXPECT_TRUE(std::filesystem::exists(SaveDir(g) / (Prefix(g) + "Q.png")));
    EXPECT_FALSE(g.Main().MenuAction("mnuLoad")->isEnabled());
    g.ClickAt({320, 200});
    g.Tick(2);
    EXPECT_EQ(g.Script().GetFlagValue("f7"), 99);

    g.ConfirmAnswer = false;
    Trigger(g, "mnuQuickLoad");
    ASSERT_EQ(g.Boxes.size(), 1u);
    EXPECT_EQ(g.Boxes[0].first, MessageKind::Confirmation);
    EXPECT_NE(g.Boxes[0].second.find("Chapter1"), std::string::npos) << g.Boxes[0].second;
    EXPECT_EQ(g.Script().GetFlagValue("f7"), 99);
    EXPECT_TRUE(g.Main().Loop().Enabled());

    g.ConfirmAnswer = true;
    Trigger(g, "mnuQuickLoad");
    EXPECT_EQ(g.Boxes.size(), 2u);
    EXPECT_EQ(g.Script().GetFlagValue("f7"), 3);
    g.Tick(2);
    EXPECT_EQ(g.Script().MessageLines.size() > 1 ? sjis::ToUtf8(g.Script().MessageLines[1]) : "", "第一章。");
}

// Where the game could not be saved, F5 stores nothing: before any save
// point, and while "sysinactive 1" holds the game.
TEST(ExtraSavesWindow, QuickSaveIsRefusedWhereTheGameCannotGoOn) {
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"no save point yet", "**sec1-1\n>>nowait\n**non\nまだ。\n>>\n"},
        {"suspended", "**sec1-1\n++svpoint opn sec1-1 Cap\n++sysinactive 1\n>>nowait\n**non\nまだ。\n>>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(c.script);
        g.Start();
        g.Tick(3);
        Trigger(g, "mnuQuickSave");
        EXPECT_FALSE(std::filesystem::exists(SaveDir(g) / (Prefix(g) + "Q")));
        EXPECT_TRUE(g.Boxes.empty());
    }
}

// A damaged quick save or autosave is refused with the message a damaged
// slot gives, and the game goes on where it was.
TEST(ExtraSavesWindow, DamagedOwnSavesGiveTheLoadFailure) {
    TestGame g(kScript);
    g.Start();
    g.Tick(3);
    Trigger(g, "mnuQuickSave");
    g.Main().FlushAutosaves();
    ASSERT_EQ(g.Main().Autosaves().Count(), 1);
    const std::string quick = (SaveDir(g) / (Prefix(g) + "Q")).string();
    const std::string autosave = (SaveDir(g) / (Prefix(g) + "A1")).string();
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        const char* item;
    };
    const Case cases[] = {
        {"quick save cut short", quick, std::string(1000, 'x'), "mnuQuickLoad"},
        {"quick save empty", quick, "", "mnuQuickLoad"},
        {"autosave of another format", autosave, "\x89PNG\r\n\x1a\n" + std::string(40138, 'x'), "mnuAutoload1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(c.file, std::ios::binary | std::ios::trunc) << c.bytes;
        g.Boxes.clear();
        Trigger(g, c.item);
        ASSERT_EQ(g.Boxes.size(), 2u);  // the question, then the failure
        EXPECT_EQ(g.Boxes[1].second, "データの読み込み処理に失敗しました。");
        EXPECT_TRUE(g.Main().Loop().Enabled());
        EXPECT_TRUE(g.Script().WaitForClick);
    }
}

// The autosave items list the three newest, newest first; unticking the
// option stops the autosaves and is kept.
TEST(ExtraSavesWindow, AutosaveMenuListsNewestFirstAndCanBeTurnedOff) {
    // One save point before each message, so one autosave each.
    std::string script = "**sec1-1\n>>nowait\n";
    for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
        script += std::string("**p") + name + "\n++svpoint opn p" + name + " " + name + "\n>>nowait\n**non\n" + name +
                  "\n>>\n";
    }
    TestGame g(script);
    g.Start();
    g.Tick(3);
    for (int click = 0; click < 3; ++click) {
        g.ClickAt({320, 200});
        g.Tick(2);
    }
    const auto caption = [&](const char* item) { return g.Main().MenuAction(item)->text().toStdString(); };
    EXPECT_TRUE(caption("mnuAutoload1").ends_with(" Four")) << caption("mnuAutoload1");
    EXPECT_TRUE(caption("pmnuAutoload2").ends_with(" Three"));
    EXPECT_TRUE(caption("mnuAutoload3").ends_with(" Two"));
    Trigger(g, "mnuAutosave");
    EXPECT_FALSE(g.Main().AutosaveOn());
    g.ClickAt({320, 200});
    g.Tick(3);
    EXPECT_TRUE(caption("mnuAutoload1").ends_with(" Four"));  // "Five" made none
    g.Main().FlushAutosaves();
    SlotRecords records;
    ASSERT_TRUE(persist::ReadAutosaveIndex(g.Script().GameConfig, records));
    EXPECT_EQ(GetText(records[0].Caption), "Four");
    TestGame again("**sec1-1\n>>nowait\n**non\nx\n>>\n");
    again.Start();
    EXPECT_FALSE(again.Main().MenuAction("mnuAutosave")->isChecked());
    Trigger(again, "mnuAutosave");  // back on for the other tests
}

// A folder that takes no file: one message, and the game plays on without
// autosaves; the slots can still be tried.
TEST(ExtraSavesWindow, AFolderThatTakesNoFileGivesOneMessage) {
    // The file size limit that stands for a full disk also stops the shared
    // memory of a Wayland window's pictures; the offscreen run covers this.
    if (vrtest::OnWayland()) GTEST_SKIP() << "a file size limit breaks Wayland's shared memory buffers";
    TestGame g(
        "**sec1-1\n++svpoint opn a One\n>>nowait\n**a\n>>nowait\n**non\n一。\n>>\n"
        "**b\n++svpoint opn c Two\n>>nowait\n**c\n>>nowait\n**non\n二。\n>>\n");
    {
        vrtest::FileSizeLimit full(1000);
        g.Start();
        g.Tick(1);
        g.Main().FlushAutosaves();
        g.Tick(2);
        ASSERT_EQ(g.Boxes.size(), 1u);
        EXPECT_EQ(g.Boxes[0].first, MessageKind::Error);
        EXPECT_NE(g.Boxes[0].second.find("オートセーブ"), std::string::npos) << g.Boxes[0].second;
        EXPECT_FALSE(g.Main().AutosaveOn());
        g.ClickAt({320, 200});
        g.Tick(3);
        g.Main().FlushAutosaves();
        g.Tick(2);
        EXPECT_EQ(g.Boxes.size(), 1u);  // once
        ASSERT_GT(g.Script().MessageLines.size(), 1u);
        EXPECT_EQ(sjis::ToUtf8(g.Script().MessageLines[1]), "二。");
    }
    EXPECT_FALSE(std::filesystem::exists(SaveDir(g) / persist::AutosaveIndexName(g.Script().GameConfig)));
}
