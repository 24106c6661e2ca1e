// The player's own tools menu through the real main window: where it sits
// among the game's menus, the volumes heard through the audio double and
// kept in the player's settings, Alt+Enter, the window's remembered place,
// and the games played last.

#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/media/virtual_audio.h"
#include "engine/ui/own_settings.h"
#include "engine/ui/recent_games.h"
#include "games/demo/sound_files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/test_game.h"
#include "tests/ui/window_system.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace vr;
using vrtest::TestGame;

namespace {

// The names door and hello match the waves MakeGame writes. The effect comes before the first
// message and the voice with it, so successive ticks use the one wave channel for both groups.
const char* kScript = "**sec1-1\n--se door\n>>nowait\n**non\n--mv hello\n一つ目。\n>>\n**non\n二つ目。\n>>\n";

// The enabled check matters because QAction::trigger does nothing on a disabled action, which
// would otherwise surface only as a puzzling later failure. A failed ASSERT leaves this helper
// only; the calling test runs on.
void Trigger(TestGame& g, const QString& item) {
    QAction* action = g.Main().MenuAction(item);
    ASSERT_NE(action, nullptr) << item.toStdString();
    ASSERT_TRUE(action->isEnabled()) << item.toStdString();
    action->trigger();
    QCoreApplication::processEvents();
}

std::vector<std::string> TopLevelNames(const QList<QAction*>& actions) {
    std::vector<std::string> names;
    for (const QAction* a : actions) names.push_back(a->objectName().toStdString());
    return names;
}

// The audio double is installed before a test body creates its game and removed after the body's
// local games are gone. As a fixture member it outlives both, so no game is left with a dangling
// pointer to it.
class ToolsMenu : public ::testing::Test {
protected:
    void SetUp() override { InstallAudio(&audio); }
    void TearDown() override { InstallAudio(nullptr); }

    // The waves go into the folders that the extra configuration names, and must be there before
    // Start plays the script. Each call gives a game with a name of its own, so two games in one
    // test share only the player's settings.
    std::unique_ptr<TestGame> MakeGame() {
        auto game = std::make_unique<TestGame>(kScript, "SePath=\\se\nVoicePath=\\voice\n");
        for (const char* wave : {"se/door.wav", "voice/hello.wav"})
            game->Folder().Write(wave, demo::PcmTone(8000, 1, 8, 440, 20));
        return game;
    }
    // This and Text use the action without a null check, so pass only names of items that exist.
    bool Checked(TestGame& g, const char* name) { return g.Main().MenuAction(name)->isChecked(); }
    std::string Text(TestGame& g, const char* name) { return g.Main().MenuAction(name)->text().toStdString(); }

    VirtualAudio audio;
};

}  // namespace

TEST_F(ToolsMenu, FollowsTheGameMenusInTheBarAndThePopUp) {
    auto g = MakeGame();
    g->Start();
    EXPECT_EQ(TopLevelNames(g->Main().menuBar()->actions()),
              (std::vector<std::string>{"mnuDisplaySettings", "mnuData", "mnuSystem", "mnuExit", "mnuTools"}));
    // The pop-up has its own actions with their own names, so the tests address an item separately
    // in each menu.
    EXPECT_EQ(TopLevelNames(g->Main().PopupMenu()->actions()),
              (std::vector<std::string>{"pmShow", "pmData", "pmnuSystem", "pmnuExit", "pmnuTools"}));
    ASSERT_NE(g->Main().ToolsMenu(false), nullptr);
    EXPECT_EQ(g->Main().ToolsMenu(false)->title(), QString::fromUtf8("ツール(&T)"));
    EXPECT_EQ(g->Main().ToolsMenu(true)->title(), QString::fromUtf8("ツール(&T)"));
    EXPECT_EQ(g->Main().MenuAction("mnuScreenshot")->shortcut(), QKeySequence(Qt::Key_F12));
}

TEST_F(ToolsMenu, EachGroupHasItsVolumeAndMuteAndTheyAreKept) {
    auto g = MakeGame();
    g->Start();
    // Effects and voices are told apart on the one wave channel.
    g->Tick();
    EXPECT_EQ(audio.WaveGroup(), SoundGroup::Effects);
    // Two more ticks bring the script to the first message and its voice.
    g->Tick(2);
    EXPECT_EQ(audio.WaveGroup(), SoundGroup::Voices);

    for (int group = 0; group < kSoundGroups; ++group) EXPECT_EQ(audio.Volume(SoundGroup(group)), 100);
    EXPECT_FALSE(g->Main().MenuAction("mnuMusicLouder")->isEnabled());  // already full
    // One step from the bar and one from the pop-up move the same level: 100 to 90 to 80.
    Trigger(*g, "mnuMusicSofter");
    Trigger(*g, "pmnuMusicSofter");  // the pop-up's item does the same
    EXPECT_EQ(audio.Volume(SoundGroup::Music), 80);
    EXPECT_EQ(audio.Volume(SoundGroup::Effects), 100);
    EXPECT_EQ(Text(*g, "mnuMusicVolume"), "音楽の音量(&M)  80%");
    EXPECT_EQ(Text(*g, "pmnuMusicVolume"), "音楽の音量(&M)  80%");
    Trigger(*g, "mnuMusicLouder");
    EXPECT_EQ(audio.Volume(SoundGroup::Music), 90);

    // Muted, the level still steps and is heard once the mute is off.
    Trigger(*g, "pmnuVoicesMute");
    // Muting sends 0 to the audio but leaves the level itself at 100.
    EXPECT_EQ(audio.Volume(SoundGroup::Voices), 0);
    EXPECT_TRUE(Checked(*g, "mnuVoicesMute"));
    EXPECT_TRUE(Checked(*g, "pmnuVoicesMute"));
    EXPECT_EQ(Text(*g, "mnuVoicesVolume"), "声の音量(&V)  消音");
    // The level goes from 100 to 90 unheard, which is why ending the mute below gives 90 and not
    // 100.
    Trigger(*g, "mnuVoicesSofter");
    EXPECT_EQ(audio.Volume(SoundGroup::Voices), 0);
    Trigger(*g, "mnuVoicesMute");
    EXPECT_EQ(audio.Volume(SoundGroup::Voices), 90);
    Trigger(*g, "mnuEffectsMute");
    // Ten steps take the level from 100 to 0, after which the item is disabled. The last two
    // rounds must skip it, since Trigger fails on a disabled item.
    for (int i = 0; i < 12; ++i) {
        if (g->Main().MenuAction("mnuEffectsSofter")->isEnabled()) Trigger(*g, "mnuEffectsSofter");
    }
    // Asks for the level and not the heard volume, which the mute already holds at 0.
    EXPECT_EQ(g->Main().Volumes().Level(SoundGroup::Effects), 0);
    EXPECT_FALSE(g->Main().MenuAction("pmnuEffectsSofter")->isEnabled());

    // The player's own settings keep them for every game; the game's
    // values are not touched.
    g.reset();
    auto other = MakeGame();
    // The double still holds the first game's volumes. Setting music back to 100 makes the 90
    // below proof that Start applied the stored value.
    audio.SetVolume(SoundGroup::Music, 100);
    other->Start();
    EXPECT_EQ(audio.Volume(SoundGroup::Music), 90);
    EXPECT_EQ(audio.Volume(SoundGroup::Voices), 90);
    EXPECT_EQ(audio.Volume(SoundGroup::Effects), 0);
    EXPECT_TRUE(Checked(*other, "mnuEffectsMute"));
    EXPECT_EQ(Text(*other, "pmnuEffectsVolume"), "効果音の音量(&E)  消音");
    const std::string gameKey = "\\Software\\VarneloTest\\" + other->AppName();
    // ReadInt gives an empty result for a value that does not exist, so this checks absence and
    // not a zero.
    EXPECT_FALSE(registry::ReadInt(registry::Root::CurrentUser, gameKey, "MusicVolume"));
    EXPECT_EQ(registry::ReadInt(registry::Root::CurrentUser, ui::kOwnSettingsKey, "MusicVolume"), 90);
}

TEST_F(ToolsMenu, AltEnterTogglesFullScreenLikeTheMenuItem) {
    auto g = MakeGame();
    g->Start();
    // Three ticks reach the first message, which then waits for a click.
    g->Tick(3);
    ASSERT_TRUE(g->Script().WaitForClick);
    const QRect before = g->Main().geometry();
    QTest::keyClick(&g->Main(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(g->Main().FullScreen());
    // It is not Enter: the message still waits.
    EXPECT_TRUE(g->Script().WaitForClick);
    EXPECT_TRUE(g->Main().MenuAction("mnuDisplayFullScreen")->isChecked());
    EXPECT_FALSE(g->Main().MenuAction("mnuWindowMoveable")->isEnabled());
    QTest::keyClick(&g->Main(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(g->Main().FullScreen());
    EXPECT_FALSE(g->Main().MenuAction("mnuDisplayFullScreen")->isChecked());
    EXPECT_EQ(g->Main().geometry(), before);

    // Where the item is not offered, neither is the key.
    g->Main().MenuAction("mnuDisplayFullScreen")->setEnabled(false);
    QTest::keyClick(&g->Main(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(g->Main().FullScreen());
}

TEST_F(ToolsMenu, TheWindowsPlaceAndFittedSizeAreKeptEvenFromFullScreen) {
    auto g = MakeGame();
    g->Start();
    Trigger(*g, "mnuScaleFit");
    g->Main().setGeometry(QRect(130, 90, 800, 650));
    QCoreApplication::processEvents();
    const QRect windowed = g->Main().geometry();
    Trigger(*g, "mnuDisplayFullScreen");
    ASSERT_TRUE(g->Main().FullScreen());
    g->Main().ExitConfirmed = true;
    g->Main().close();
    const std::string own = ui::OwnGameKey(g->AppName());
    if (vrtest::OnWayland()) {
        // No position is known there, and none is written.
        EXPECT_EQ(ui::ReadOwnInt(own, "WindowLeft"), std::nullopt);
        EXPECT_EQ(ui::ReadOwnInt(own, "WindowTop"), std::nullopt);
    } else {
        EXPECT_EQ(ui::ReadOwnInt(own, "WindowLeft"), windowed.x());
        EXPECT_EQ(ui::ReadOwnInt(own, "WindowTop"), windowed.y());
    }
    EXPECT_EQ(ui::ReadOwnInt(own, "WindowWidth"), windowed.width());
    EXPECT_EQ(ui::ReadOwnInt(own, "WindowHeight"), windowed.height());
    EXPECT_EQ(ui::ReadOwnInt(own, "WindowScale"), 4);

    // Read back by the next start of a game that has run before.
    auto other = MakeGame();
    const std::string otherOwn = ui::OwnGameKey(other->AppName());
    TVrSystem().SetRegIntValue(("\\Software\\VarneloTest\\" + other->AppName()).c_str(), "FirstRun", 10);
    ui::WriteOwnInt(otherOwn, "WindowScale", 4);
    ui::WriteOwnInt(otherOwn, "WindowLeft", 140);
    ui::WriteOwnInt(otherOwn, "WindowTop", 60);
    ui::WriteOwnInt(otherOwn, "WindowWidth", 700);
    ui::WriteOwnInt(otherOwn, "WindowHeight", 600);
    other->Start();
    EXPECT_EQ(other->Main().WindowScale(), 0);
    if (!vrtest::OnWayland()) {
        EXPECT_EQ(other->Main().pos(), QPoint(140, 60));
    }
    EXPECT_EQ(other->Main().size(), QSize(700, 600));
}

TEST(RecentGames, NewestFirstWithoutRepeatsAndAtMostEight) {
    vrtest::TempDir registry;
    vrtest::ScopedEnv own("VARNELO_REGISTRY_DIR", registry.path().string());
    EXPECT_TRUE(ui::RecentGames().empty());
    // Ten games leave g10 down to g3. Remembering g5 again moves it to the front and pushes
    // nothing out, so g3 stays last.
    for (int n = 1; n <= 10; ++n) ui::RememberGame("/games/g" + std::to_string(n));
    ui::RememberGame("/games/g5");
    const std::vector<std::string> games = ui::RecentGames();
    EXPECT_EQ(games, (std::vector<std::string>{"/games/g5", "/games/g10", "/games/g9", "/games/g8", "/games/g7",
                                               "/games/g6", "/games/g4", "/games/g3"}));
    // Japanese names are kept; a name Shift_JIS cannot hold is not remembered.
    ui::RememberGame("/games/ゲーム");
    ui::RememberGame("/games/\xF0\x9F\x8E\xAE");
    // An empty path is ignored too, so the Japanese name stays in front.
    ui::RememberGame("");
    EXPECT_EQ(ui::RecentGames().front(), "/games/ゲーム");
    EXPECT_EQ(ui::RecentGames().size(), ui::kRecentGames);
}

TEST_F(ToolsMenu, ARecentGameIsPlayedNextOnceTheExitQuestionIsAnswered) {
    vrtest::TempDir elsewhere;
    vrtest::TempDir registry;
    // Declared before the game, so the game is destroyed while the registry still points at the
    // temporary folder. The fresh folder also means the list starts empty.
    vrtest::ScopedEnv own("VARNELO_REGISTRY_DIR", registry.path().string());
    auto g = MakeGame();
    // A path inside an existing folder that is never created, so it is certain to be missing.
    const std::string gone = (elsewhere / "gone").string();
    // Remembered oldest first, so the menu numbers run the other way: the running game is 1,
    // elsewhere 2 and the missing folder 3.
    ui::RememberGame(gone);
    ui::RememberGame(elsewhere.path().string());
    ui::RememberGame(g->Folder().path().string());
    g->Start();
    EXPECT_EQ(Text(*g, "mnuRecentGame1"), "&1 " + g->Folder().path().string());
    EXPECT_EQ(Text(*g, "pmnuRecentGame2"), "&2 " + elsewhere.path().string());
    EXPECT_EQ(Text(*g, "mnuRecentGame3"), "&3 " + gone);
    // Items exist only for remembered games, so there is no fourth action at all.
    EXPECT_EQ(g->Main().MenuAction("mnuRecentGame4"), nullptr);

    // A folder no longer there is said in the title; play goes on.
    Trigger(*g, "mnuRecentGame3");
    EXPECT_TRUE(g->Boxes.empty());
    EXPECT_TRUE(g->Main().NextGame().empty());
    EXPECT_TRUE(g->Main().windowTitle().contains(QString::fromStdString(gone)));

    // The game being played is not started again.
    Trigger(*g, "mnuRecentGame1");
    EXPECT_TRUE(g->Boxes.empty());
    EXPECT_TRUE(g->Main().NextGame().empty());
    // "No" to the question: play goes on here.
    g->ConfirmAnswer = false;
    Trigger(*g, "pmnuRecentGame2");
    // Exactly one box also shows that the two earlier choices asked nothing.
    ASSERT_EQ(g->Boxes.size(), 1u);
    EXPECT_TRUE(g->Main().NextGame().empty());
    EXPECT_TRUE(g->Main().isVisible());
    g->ConfirmAnswer = true;
    Trigger(*g, "mnuRecentGame2");
    // After a yes the window closes and NextGame holds the chosen folder.
    EXPECT_EQ(g->Main().NextGame(), elsewhere.path().string());
    EXPECT_FALSE(g->Main().isVisible());
}

// The text hook copies each message shown to the clipboard, for the tools
// that watch it. A Wayland compositor lets only a client with a seat's
// focus set the clipboard, and weston's headless one has no seat: there the
// copy cannot be made (standard output still has the message, see
// BriselRun.TextHookPrintsEachMessageShown) and play goes on.
TEST_F(ToolsMenu, TheTextHookCopiesEachMessageShown) {
    auto g = MakeGame();
    g->Start();
    QGuiApplication::clipboard()->clear();
    Trigger(*g, "mnuTextHook");
    g->Tick(2);
    ASSERT_EQ(vr::sjis::ToUtf8(g->Script().MessageLines.at(1)), "一つ目。");
    if (!vrtest::OnWayland()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("一つ目。"));
    }
    g->Key(Qt::Key_Return);
    g->Tick(2);
    EXPECT_EQ(vr::sjis::ToUtf8(g->Script().MessageLines.at(1)), "二つ目。");
    if (!vrtest::OnWayland()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("二つ目。"));
    }
}
