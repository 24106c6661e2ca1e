// Live reload (--watch): scripts changed under the running main window, on
// disk, seen through a real QFileSystemWatcher. The watcher's signals come
// asynchronously, so each check waits for its answer, for a bounded time.

#include "common/platform/sjis.h"
#include "engine/script/core/play_observer.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileSystemWatcher>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using vrtest::TestGame;

namespace fs = std::filesystem;

namespace {

// Long enough for the watcher under a sanitizer on a busy machine; a pass
// takes a fraction of a second.
constexpr int kWaitMs = 20000;

// Two speakers' sections of one name: the second one plays when the script
// changes, so the reload must find it by its place, not by its name.
const char* kScript = R"(**sec1-1
<<back red
<<draw 0 bg
++set f7 = 3
>>nowait
**non
一つ目。
>>
**non
二つ目。
>>
**non
三つ目。
>>
)";

class Messages : public vr::PlayObserver {
public:
    void SectionStarted(const std::string&) override {}
    void MessageShown(const vr::StringList& lines) override {
        std::string text;
        for (std::size_t i = 1; i < lines.size(); ++i) text += vr::sjis::ToUtf8(lines[i]);
        Shown.push_back(text);
    }
    void ChoicesOffered(std::int32_t, const vr::StringList&) override {}
    std::string Last() const { return Shown.empty() ? std::string() : Shown.back(); }
    std::vector<std::string> Shown;
};

// Writes `utf8` as Shift_JIS over the file in place, or as editors that
// save by rename do: a new file beside it, renamed over it.
void Save(const fs::path& file, const std::string& utf8, bool byRename) {
    const fs::path target = byRename ? fs::path(file.string() + ".new~") : file;
    {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << vr::sjis::FromUtf8(utf8);
    }
    if (byRename) fs::rename(target, file);
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class LiveReload : public ::testing::Test {
protected:
    void StartWith(const char* script) {
        game = std::make_unique<TestGame>(script);
        game->Options.Observer = &messages;
        game->Options.Watch = true;
        game->Options.ScriptChanged = [this](const fs::path& file) { changed.push_back(file.filename().string()); };
        game->Start();
        game->Tick(3);
    }
    // Ticks and lets the watcher's signals in until `done`, at most kWaitMs.
    bool WaitFor(const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                game->Tick();
                return done();
            },
            kWaitMs);
    }
    fs::path Script() const { return game->Folder() / "script" / "opn.txt"; }
    QString Title() const { return game->Main().windowTitle(); }

    Messages messages;
    std::vector<std::string> changed;
    std::unique_ptr<TestGame> game;
};

}  // namespace

TEST_F(LiveReload, TheChangedSectionRunsAgainFromItsNewTextWithFlagsAndScreenKept) {
    StartWith(kScript);
    game->Main().Advance();
    game->Tick(2);
    ASSERT_EQ(messages.Last(), "二つ目。");
    const QRgb back = game->Screen().pixel(100, 100);
    // Saved in place, then twice by rename: the watch follows the new file.
    const struct {
        const char* text;
        bool byRename;
    } edits[] = {{"二つ目、書き直し。", false}, {"二つ目、改名で保存。", true}, {"二つ目、もう一度。", true}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.text);
        std::string script = kScript;
        script.replace(script.find("二つ目。"), std::string("二つ目。").size(), edit.text);
        Save(Script(), script, edit.byRename);
        EXPECT_TRUE(WaitFor([&] { return messages.Last() == edit.text; })) << messages.Last();
        EXPECT_TRUE(game->Script().WaitForClick);
        EXPECT_EQ(game->Script().GetFlagValue("f7"), 3);
        EXPECT_EQ(game->Screen().pixel(100, 100), back);
        EXPECT_EQ(Title(), QString::fromUtf8("再読み込み"));
        EXPECT_TRUE(Contains(changed, "opn.txt"));
        changed.clear();
    }
    // Play goes on in the new text.
    game->Main().Advance();
    game->Tick(2);
    EXPECT_EQ(messages.Last(), "三つ目。");
    EXPECT_TRUE(Contains(game->Reports, "script/opn.txt reloaded: section \"non\" runs again"));
}

TEST_F(LiveReload, ATextWithoutTheSectionLeavesPlayWhereItIs) {
    StartWith(kScript);
    game->Main().Advance();
    game->Tick(2);
    ASSERT_EQ(messages.Last(), "二つ目。");
    const std::size_t shown = messages.Shown.size();
    // Only one "non" is left: the second one is gone.
    Save(Script(), "**sec1-1\n>>nowait\n**non\n別の文。\n>>\n", false);
    const std::string said = "script/opn.txt: section \"non\" is no longer there: play stays where it is";
    ASSERT_TRUE(WaitFor([&] { return Contains(game->Reports, said); }));
    EXPECT_TRUE(Title().contains("non")) << Title().toStdString();
    EXPECT_EQ(messages.Shown.size(), shown);
    EXPECT_TRUE(game->Script().WaitForClick);
    // The old text plays on.
    game->Main().Advance();
    game->Tick(2);
    EXPECT_EQ(messages.Last(), "三つ目。");
}

TEST_F(LiveReload, FixingAMissingTargetLetsPlayGoOn) {
    StartWith("**sec1-1\n>>nowait\n**non\n始め。\n>>\n**go\n++jump nowhere\n");
    game->Main().Advance();
    game->Tick(3);
    // The jump found nothing: the box, and the loop stopped.
    ASSERT_FALSE(game->Boxes.empty());
    ASSERT_FALSE(game->Main().Loop().Enabled());
    Save(Script(), "**sec1-1\n>>nowait\n**non\n始め。\n>>\n**go\n++jump there\n**there\n直った。\n>>\n", false);
    EXPECT_TRUE(WaitFor([&] { return messages.Last() == "直った。"; })) << messages.Last();
    EXPECT_TRUE(game->Main().Loop().Enabled());
}

TEST_F(LiveReload, OtherFilesAreReadWhenPlayLoadsThemAndSyscfgIsOnlyReported) {
    StartWith("**sec1-1\n>>nowait\n**non\n始め。\n>>\n**next\n>>sec1-1\n++changesec ch2\n");
    game->Folder().Write("script/ch2.txt", vr::sjis::FromUtf8("**sec1-1\n>>nowait\n**non\n古い。\n>>\n"));
    ASSERT_TRUE(WaitFor([&] { return Contains(changed, "ch2.txt"); }));
    ASSERT_EQ(messages.Last(), "始め。");

    // A change to a script that is not playing: nothing runs again.
    Save(game->Folder() / "script" / "ch2.txt", "**sec1-1\n>>nowait\n**non\n新しい。\n>>\n", true);
    changed.clear();
    ASSERT_TRUE(WaitFor([&] { return Contains(changed, "ch2.txt"); }));
    game->Tick(3);
    EXPECT_EQ(messages.Shown.size(), 1u);

    // SYSCFG: said, not applied.
    const std::string appName = game->Script().GameConfig.AppName;
    std::string config = vr::sjis::ToUtf8(vrtest::ReadFile(game->Folder() / "SYSCFG.TXT"));
    config.replace(config.find("AppName="), 8, "AppName=Other");
    Save(game->Folder() / "SYSCFG.TXT", config, true);
    ASSERT_TRUE(WaitFor([&] { return Contains(game->Reports, "SYSCFG changed: restart to apply"); }));
    EXPECT_EQ(Title(), QString::fromUtf8("SYSCFG changed: restart to apply"));
    EXPECT_EQ(game->Script().GameConfig.AppName, appName);

    // The new text of the other script plays once it is loaded.
    game->Main().Advance();
    game->Tick(4);
    EXPECT_EQ(messages.Last(), "新しい。");
}

TEST(LiveReloadSwitch, NothingIsWatchedUnlessAskedAndTheMenuItemSwitchesIt) {
    TestGame g("**sec1-1\n>>nowait\n**non\n始め。\n>>\n");
    g.Start();
    g.Tick(2);
    auto watchers = [&] { return g.Main().findChildren<QFileSystemWatcher*>().size(); };
    EXPECT_FALSE(g.Main().WatchingScripts());
    EXPECT_EQ(watchers(), 0);
    QAction* item = g.Main().MenuAction("pmnuWatchScripts");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8("スクリプトの変更を反映(&C)"));
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(g.Main().WatchingScripts());
    EXPECT_EQ(watchers(), 1);
    EXPECT_TRUE(g.Main().MenuAction("mnuWatchScripts")->isChecked());
    g.Main().MenuAction("mnuWatchScripts")->trigger();
    EXPECT_FALSE(g.Main().WatchingScripts());
    EXPECT_EQ(watchers(), 0);
    EXPECT_FALSE(item->isChecked());
}
