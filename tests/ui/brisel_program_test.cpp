// The player program itself: what its command line answers without a window,
// and what it says when it cannot play.

#include "common/platform/instance_lock.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/ui/recent_games.h"
#include "games/demo/sound_files.h"
#include "player/exit_codes.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unread_output.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace fs = std::filesystem;

TEST(Brisel, CommandLineAnswersWithoutOpeningTheWindow) {
    vrtest::TempDir dir;
    const std::string out = (dir / "out").string();
    const std::string err = (dir / "err").string();
    const struct {
        const char* args;
        int status;
        const char* text;  // expected on standard output (0) or error (2)
    } cases[] = {
        {"--help", 0, "--game DIR"},
        {"--version", 0, "brisel " VARNELO_VERSION "\n"},
        {"--game /no/such/folder", 2, "no game folder"},
        {"--frobnicate", 2, "unknown option"},
        {"opn", 2, "unknown argument"},
    };
    for (const auto& c : cases) {
        const int rc =
            std::system((std::string(VARNELO_BRISEL) + " " + c.args + " > '" + out + "' 2> '" + err + "'").c_str());
        EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.args;
        const std::string text = vrtest::ReadFile(c.status == 0 ? out : err);
        EXPECT_NE(text.find(c.text), std::string::npos) << c.args << ": " << text;
    }
}

namespace {

// Brisel run on a game folder of the test's own, with its own settings,
// data and lock folders.
class BriselRun : public ::testing::Test {
protected:
    void SetUp() override {
        vrtest::App();
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        fs::create_directories(game);
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARNELO_REGISTRY_DIR", QString::fromStdString((dir / "registry").string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((dir / "xdg").string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    void Start(QProcess& process, const QProcessEnvironment& env) const {
        process.setProcessEnvironment(env);
        process.setReadChannel(QProcess::StandardError);
        process.start(VARNELO_BRISEL, {"--game", QString::fromStdString(game.string())});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    vrtest::TempDir dir;
    fs::path game = dir / "game";
    fs::path runtime = dir / "run";
};

TEST_F(BriselRun, EndsWithALineWhenItCannotPlay) {
    struct Case {
        const char* name;
        std::function<void(QProcessEnvironment&)> environment;
        int status;
        const char* text;  // on standard error
    };
    const Case cases[] = {
        {"no display",
         [](QProcessEnvironment& env) {
             env.remove("QT_QPA_PLATFORM");
             env.insert("DISPLAY", "");
             env.insert("WAYLAND_DISPLAY", "");
         },
         brisel::kExitUsage, "QT_QPA_PLATFORM=offscreen"},
        {"second player", [](QProcessEnvironment&) {}, brisel::kExitFailure, "brisel: already running"},
    };
    dir.Write("game/SYSCFG.TXT", "ScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>\n");
    // The first player, as far as a second one can tell.
    vrtest::ScopedEnv lockFolder("XDG_RUNTIME_DIR", runtime.string());
    vr::InstanceLock first(QStringLiteral("Varnelo"));
    ASSERT_TRUE(first.TryLock());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = Environment();
        c.environment(env);
        QProcess process;
        Start(process, env);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_NE(err.find(c.text), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// A game that cannot start puts up its error box, which waits for the user;
// the line naming what is missing comes before it.
TEST_F(BriselRun, NamesWhatIsMissingBeforeItsBox) {
    struct Case {
        const char* name;
        const char* config;  // SYSCFG.TXT, none when null
        std::string text;    // on standard error, its only line
    };
    const Case cases[] = {
        // Only the configuration is named: without it there is no script
        // folder a start-up script could be missing from.
        {"no SYSCFG", nullptr, "brisel: no SYSCFG.TXT in " + game.string() + " (tried "},
        {"no start script", "ScriptPath=\\script\nStartUpFile=prologue\n",
         "brisel: start-up script \"prologue\" not found in " + (game / "script").string() +
             " (tried prologue.GCS, prologue.BIN, prologue.TXT)\n"},
    };
    dir.Write("game/script/opn.txt", "**sec1-1\n>>\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(game / "SYSCFG.TXT");
        if (c.config) dir.Write("game/SYSCFG.TXT", c.config);
        QProcess process;
        Start(process, Environment());
        std::string err;
        while (err.find(c.text) == std::string::npos && process.waitForReadyRead(60000))
            err += process.readAllStandardError().toStdString();
        EXPECT_NE(err.find(c.text), std::string::npos) << err;
        // Still there: the box waits.
        EXPECT_FALSE(process.waitForFinished(500));
        // The player's own lines (Qt's offscreen platform adds notes of its own).
        err += process.readAllStandardError().toStdString();
        std::size_t own = err.starts_with("brisel: ") ? 1 : 0;
        for (std::size_t at = err.find("\nbrisel: "); at != std::string::npos; at = err.find("\nbrisel: ", at + 1))
            ++own;
        EXPECT_EQ(own, 1u) << err;
        process.kill();
        process.waitForFinished(10000);
    }
}

// A configuration and a script saved as UTF-8 are read all the same, but
// each is named on standard error once: its Japanese will be garbled.
TEST_F(BriselRun, NamesFilesThatAreUtf8Text) {
    dir.Write("game/SYSCFG.TXT", "AppName=テスト\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\nこんにちは\n>>\n");
    const std::string warning = ": the text is UTF-8, not Shift_JIS";
    const std::vector<std::string> lines = {"brisel: " + (game / "SYSCFG.TXT").string() + warning,
                                            "brisel: " + (game / "script/opn.txt").string() + warning};
    QProcess process;
    Start(process, Environment());
    std::string err;
    auto complete = [&] {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return err.find(l) != std::string::npos; });
    };
    while (!complete() && process.waitForReadyRead(60000)) err += process.readAllStandardError().toStdString();
    EXPECT_TRUE(complete()) << err;
    // The game plays on: no box, no end.
    EXPECT_FALSE(process.waitForFinished(500));
    err += process.readAllStandardError().toStdString();
    std::size_t named = 0;
    for (std::size_t at = err.find(warning); at != std::string::npos; at = err.find(warning, at + 1)) ++named;
    EXPECT_EQ(named, 2u) << err;
    process.kill();
    process.waitForFinished(10000);
}

// With -D the log is kept beside the game's saves, wherever the player was
// started from, and its path is the first thing said.
TEST_F(BriselRun, DebugLogGoesIntoTheGamesDataFolder) {
    dir.Write("game/SYSCFG.TXT", "AppName=LogTest\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>\n");
    const fs::path log = dir / "xdg" / "varnelo" / "LogTest" / "Varnelo デバッグ出力.TXT";
    const std::string said = "brisel: debug log: " + log.string() + "\n";
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setReadChannel(QProcess::StandardError);
    process.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    process.start(VARNELO_BRISEL, {"--game", QString::fromStdString(game.string()), "-D"});
    ASSERT_TRUE(process.waitForStarted(10000));
    std::string err;
    while (err.find(said) == std::string::npos && process.waitForReadyRead(60000))
        err += process.readAllStandardError().toStdString();
    EXPECT_NE(err.find(said), std::string::npos) << err;
    // Give the first tick time to write its lines, then end the player.
    process.waitForFinished(1000);
    process.kill();
    process.waitForFinished(10000);
    // The lines from before the configuration was read are there too.
    const std::string text = vrtest::ReadFile(log);
    EXPECT_EQ(text.rfind("ロード・システム設定情報\n", 0), 0u) << text;
    EXPECT_NE(text.find("ロードシナリオファイル："), std::string::npos) << text;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("デバッグ出力"), std::string::npos) << entry.path();
}

}  // namespace

// The player holds the lock, so scratch files that a crash left in the
// game's save folder are removed when it starts; the save files stay.
TEST_F(BriselRun, RemovesScratchFilesOfACrashAtStart) {
    dir.Write("game/SYSCFG.TXT", "AppName=Tidy\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>\n");
    const fs::path saves = dir / "xdg" / "varnelo" / "Tidy";
    for (const char* name : {".SYSDAT.DAT.a1B2c3", ".VRDIDX.Zz9999", ".Tidy3.q0W9e8", "Tidy3"}) {
        dir.Write(fs::relative(saves / name, dir.path()).string(), "x");
    }
    QProcess process;
    Start(process, Environment());
    std::vector<std::string> names;
    for (int i = 0; i < 600 && (names = vrtest::SortedNames(saves)).size() > 1; ++i) {
        ASSERT_FALSE(process.waitForFinished(100)) << process.readAllStandardError().toStdString();
    }
    EXPECT_EQ(names, std::vector<std::string>{"Tidy3"});
    process.kill();
    process.waitForFinished(10000);
}

// With --watch a script saved under the running player plays its new text
// at once, and the lint's errors in it go to standard error as vrtool lint
// prints them.
TEST_F(BriselRun, WatchPlaysAChangedScriptAndPrintsItsLintErrors) {
    dir.Write("game/SYSCFG.TXT", vr::sjis::FromUtf8("AppName=Watch\nScriptPath=\\script\n"));
    dir.Write("game/script/opn.txt", vr::sjis::FromUtf8("**sec1-1\n>>nowait\n**ミオ\n前の文。\n>>\n"));
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(VARNELO_BRISEL, {"--game", QString::fromStdString(game.string()), "--text-hook", "--watch"});
    ASSERT_TRUE(process.waitForStarted(10000));
    std::string out;
    std::string err;
    // Reads both outputs until `done`, at most a minute.
    auto readUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput().toStdString();
            err += process.readAllStandardError().toStdString();
        }
        return done();
    };
    ASSERT_TRUE(readUntil([&] { return out.find("【ミオ】前の文。") != std::string::npos; })) << out << err;
    // The section after the message jumps nowhere: not run yet, but an error.
    dir.Write("game/script/opn.txt",
              vr::sjis::FromUtf8("**sec1-1\n>>nowait\n**ミオ\n新しい文。\n>>\n**sec2\n++jump nowhere\n"));
    const std::string lint = "script/opn.txt:7:8: error: jump target \"nowhere\" is not a section of script/opn.txt";
    EXPECT_TRUE(readUntil([&] {
        return out.find("【ミオ】新しい文。") != std::string::npos && err.find(lint) != std::string::npos &&
               err.find("brisel: script/opn.txt reloaded") != std::string::npos;
    })) << out
        << err;
    process.kill();
    process.waitForFinished(10000);
}

// With --text-hook each message goes to standard output as it is shown,
// the speaker in 【】 before it, for a reader or a translation tool.
TEST_F(BriselRun, TextHookPrintsEachMessageShown) {
    dir.Write("game/SYSCFG.TXT", vr::sjis::FromUtf8("AppName=Hook\nScriptPath=\\script\n"));
    dir.Write("game/script/opn.txt", vr::sjis::FromUtf8("**sec1-1\n>>nowait\n**ミオ\nこんにちは。\nHello.\n>>\n"));
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setReadChannel(QProcess::StandardOutput);
    process.start(VARNELO_BRISEL, {"--game", QString::fromStdString(game.string()), "--text-hook"});
    ASSERT_TRUE(process.waitForStarted(10000));
    const std::string expected = "【ミオ】こんにちは。\nHello.\n";
    std::string out;
    while (out.size() < expected.size() && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput().toStdString();
    EXPECT_EQ(out, expected);
    process.kill();
    process.waitForFinished(10000);
}

// A Wayland display alone is a display: with no X display and no platform
// named, the player opens its window on the compositor and plays (Qt picks
// its wayland platform). Needs a compositor: the Wayland runs of the tests
// (scripts/weston-run.sh) give one.
TEST_F(BriselRun, PlaysOnAWaylandDisplayAlone) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) GTEST_SKIP() << "no Wayland compositor (WAYLAND_DISPLAY)";
    dir.Write("game/SYSCFG.TXT", "AppName=Wayland\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>nowait\n**non\nHello.\n>>\n");
    QProcessEnvironment env = Environment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("XDG_SESSION_TYPE");
    // The compositor's socket lies in the caller's runtime folder, the
    // player's lock in its own.
    env.insert("WAYLAND_DISPLAY",
               QString::fromStdString((fs::path(qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString()) /
                                       qEnvironmentVariable("WAYLAND_DISPLAY").toStdString())
                                          .string()));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardOutput);
    process.start(VARNELO_BRISEL, {"--game", QString::fromStdString(game.string()), "--text-hook"});
    ASSERT_TRUE(process.waitForStarted(10000));
    std::string out;
    while (out.find('\n') == std::string::npos && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput().toStdString();
    EXPECT_EQ(out, "Hello.\n") << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished(10000);
}

// The game the player starts goes first into the games played last, which
// the tools menu offers.
TEST_F(BriselRun, RemembersTheGamesPlayed) {
    dir.Write("game/SYSCFG.TXT", "AppName=Remembered\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>\n");
    vrtest::ScopedEnv registry("VARNELO_REGISTRY_DIR", (dir / "registry").string());
    vr::ui::RememberGame("/games/older");
    QProcess process;
    Start(process, Environment());
    const std::string folder = fs::absolute(game).lexically_normal().string();
    // Written as the window is made.
    for (int i = 0; i < 600 && (vr::ui::RecentGames().empty() || vr::ui::RecentGames().front() != folder); ++i)
        process.waitForFinished(100);
    process.kill();
    process.waitForFinished(10000);
    EXPECT_EQ(vr::ui::RecentGames(), (std::vector<std::string>{folder, "/games/older"}));
}

// A game that plays no sound never maps the sound and movie libraries; its
// first sound loads the media module from beside the program, and the
// device plays it.
TEST_F(BriselRun, LoadsTheMediaLibrariesWithTheFirstSound) {
    const struct {
        const char* name;
        const char* sound;  // script line before the message
        bool loaded;
    } cases[] = {
        {"no sound", "", false},
        {"a wave", "--se ding loop\n", true},
    };
    dir.Write("game/SYSCFG.TXT", "AppName=Sound\nScriptPath=\\script\nSePath=\\se\n");
    dir.Write("game/se/ding.wav", demo::PcmTone(22050, 1, 16, 440, 3000));
    const std::string out = (dir / "out.raw").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("game/script/opn.txt", std::string("**sec1-1\n") + c.sound + ">>nowait\nHello.\n>>\n");
        QProcessEnvironment env = Environment();
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILE", QString::fromStdString(out));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setReadChannel(QProcess::StandardOutput);
        process.start(VARNELO_BRISEL, {"--game", QString::fromStdString(game.string()), "--text-hook"});
        ASSERT_TRUE(process.waitForStarted(10000));
        // The message is up: the sound before it has started.
        std::string hooked;
        while (hooked.find('\n') == std::string::npos && process.waitForReadyRead(60000))
            hooked += process.readAllStandardOutput().toStdString();
        EXPECT_NE(hooked.find("Hello.\n"), std::string::npos) << hooked;
        const std::string maps = vrtest::ReadFile("/proc/" + std::to_string(process.processId()) + "/maps");
        for (const char* library : {"varnelo-media.so", "libavformat", "libavcodec", "libSDL2_mixer", "libfluidsynth"})
            EXPECT_EQ(maps.find(library) != std::string::npos, c.loaded) << library;
        if (c.loaded) {
            // The looping wave reaches the device.
            bool sounding = false;
            for (int i = 0; i < 200 && !sounding; ++i) {
                process.waitForFinished(50);
                const std::string raw = vrtest::ReadFile(out);
                for (std::size_t at = 0; at + 2 <= raw.size() && !sounding; at += 2)
                    sounding = raw[at] != 0 || raw[at + 1] != 0;
            }
            EXPECT_TRUE(sounding);
        }
        process.kill();
        process.waitForFinished(10000);
    }
}

// A game that ends itself: the process ends with status 0 once the window is
// closed, and what it had to keep is on disk and on its output by then (the
// process ends without taking its objects down one by one).
TEST_F(BriselRun, EndsWithItsSettingsWrittenWhenTheGameQuits) {
    dir.Write("game/SYSCFG.TXT", "AppName=Quitter\nRegName=\\Quitter\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>nowait\n**non\nhello\n++wait 1 0\n>>nowait\n**bye\n++sys_exit\n>>\n");
    for (const bool hook : {false, true}) {
        SCOPED_TRACE(hook ? "text hook" : "plain");
        fs::remove_all(dir / "registry");
        QProcess process;
        process.setProcessEnvironment(Environment());
        QStringList args = {"--game", QString::fromStdString(game.string())};
        if (hook) args << "--text-hook";
        process.start(VARNELO_BRISEL, args);
        ASSERT_TRUE(process.waitForStarted(10000));
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), brisel::kExitOk) << process.readAllStandardError().toStdString();
        if (hook) {
            EXPECT_EQ(process.readAllStandardOutput().toStdString(), "hello\n");
        }

        vrtest::ScopedEnv registry("VARNELO_REGISTRY_DIR", (dir / "registry").string());
        EXPECT_EQ(vr::TVrSystem().GetRegIntValue("\\Software\\Quitter", "FirstRun"), 10);  // "\\Software" + RegName
        EXPECT_FALSE(fs::exists(runtime / "Varnelo.lock"));                                // the one-player lock let go
    }
}

// A launcher or a text-hook reader that has gone away: the player's output
// is a pipe nobody reads. Writing there must not end the game, which plays
// on to its own end and keeps its settings.
TEST_F(BriselRun, PlaysOnWhenNothingReadsItsOutput) {
    dir.Write("game/SYSCFG.TXT", "AppName=Orphan\nRegName=\\Orphan\nScriptPath=\\script\n");
    dir.Write("game/script/opn.txt", "**sec1-1\n>>nowait\n**non\nhello\n++wait 1 0\n>>nowait\n**bye\n++sys_exit\n>>\n");
    std::vector<std::string> env;
    for (const QString& item : Environment().toStringList()) env.push_back(item.toStdString());
    const auto ended =
        vrtest::RunWithUnreadOutput(VARNELO_BRISEL, {"--game", game.string(), "--text-hook"}, std::move(env));
    ASSERT_TRUE(ended) << "the player did not end";
    const int status = *ended;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), brisel::kExitOk);
    vrtest::ScopedEnv registry("VARNELO_REGISTRY_DIR", (dir / "registry").string());
    EXPECT_EQ(vr::TVrSystem().GetRegIntValue("\\Software\\Orphan", "FirstRun"), 10);
}
