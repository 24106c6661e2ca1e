// The real wendrup program, run as a script would run it.

#include "common/platform/instance_lock.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/app_paths.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unread_output.h"
#include "updater/exit_codes.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

using namespace vr::updater;
using namespace vrtest;
namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

class Wendrup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(game);
        fs::create_directories(dir / "xdg/applications/Orvendal");
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        // A viewer that notes how many arguments it got and the first.
        viewer = dir.Write("viewer.sh",
                           "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
        fs::permissions(viewer, fs::perms::owner_all);
        vr::TVrSystem().SetRegAppPath(vr::kPlayerAppPathKey, vr::sjis::FromUtf8(game.string()).c_str());
    }

    // The environment of a program run by the test: its own folders.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARNELO_REGISTRY_DIR", QString::fromStdString((dir / "registry").string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((dir / "xdg").string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        env.insert("VARNELO_VIEWER", QString::fromStdString(viewer.string()));
        return env;
    }

    // Runs wendrup with `args` and no shell in between.
    Result Run(const QStringList& args) const {
        QProcess process;
        QProcessEnvironment env = Environment();
        env.remove("QT_QPA_PLATFORM");  // --yes must do without a display
        process.setProcessEnvironment(env);
        process.start(VARNELO_WENDRUP, args);
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }

    static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

    TempDir dir;
    fs::path media = dir / "Update Disc";
    fs::path game = dir / "My Game";
    fs::path runtime = dir / "run";
    fs::path viewer;
    ScopedEnv registry{"VARNELO_REGISTRY_DIR", (dir / "registry").string()};
};

}  // namespace

TEST_F(Wendrup, YesCopiesEveryFileAndSaysSo) {
    dir.Write("Update Disc/DATA/ReadMe2.txt", "read me");
    dir.Write("Update Disc/SCN/OPN.GCS", "new");
    dir.Write("My Game/SCN/opn.gcs", "old");
    const Result r = Run({"--yes", "--from", Q(media)});
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(r.out, "copied " + (game / "ReadMe2.txt").string() + "\n" + "copied " + (game / "SCN/opn.gcs").string() +
                         "\n" + "update complete: 2 copied, 0 failed\n");
    EXPECT_EQ(ReadFile(game / "SCN/opn.gcs"), "new");
    // The viewer got the read-me path, spaces and all, as one argument.
    const fs::path seen = viewer.string() + ".out";
    for (int i = 0; i < 500 && ReadFile(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(seen), "1\n" + (game / "ReadMe2.txt").string() + "\n");
}

// Its log on a pipe that nothing reads (a "wendrup --yes | head -1" that
// has gone): the update is copied whole all the same, and the status says so.
TEST_F(Wendrup, YesCopiesEverythingWhenNothingReadsItsLog) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("DATA/f" + std::to_string(i) + ".dat");
        dir.Write("Update Disc/" + names.back(), "new " + std::to_string(i));
    }
    QProcessEnvironment env = Environment();
    env.remove("QT_QPA_PLATFORM");
    std::vector<std::string> envText;
    for (const QString& item : env.toStringList()) envText.push_back(item.toStdString());
    const auto status = RunWithUnreadOutput(VARNELO_WENDRUP, {"--yes", "--from", media.string()}, envText);
    ASSERT_TRUE(status) << "wendrup did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), kExitDone);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadFile(game / ("f" + std::to_string(i) + ".dat")), "new " + std::to_string(i));
}

TEST_F(Wendrup, YesFailsWhenAFileIsNotCopied) {
    dir.Write("Update Disc/DATA/a.dat", "a");
    dir.Write("Update Disc/DATA/b.dat", "b");
    dir.Write("Other/b.dat/x", "a folder where the file should go");
    const Result r = Run({"--yes", "--from", Q(media), "--game", Q(dir / "Other")});
    EXPECT_EQ(r.status, kExitNotComplete);
    EXPECT_NE(r.out.find("failed " + (dir / "Other/b.dat").string() + ": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("update not complete: 1 copied, 1 failed\n"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir / "Other/a.dat"), "a");
    EXPECT_TRUE(fs::is_empty(game));
}

TEST_F(Wendrup, ExitStatusTellsWhyNothingWasCopied) {
    dir.Write("Update Disc/DATA/a.dat", "a");
    struct Case {
        const char* name;
        QStringList args;
        int status;
    };
    const Case cases[] = {
        {"no installation", {"--yes", "--from", Q(media), "--game", Q(dir / "none")}, kExitNotInstalled},
        {"unknown option", {"--yes", "--fast"}, kExitBadCommandLine},
        {"option without its folder", {"--yes", "--from"}, kExitBadCommandLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.args).status, c.status);
        EXPECT_TRUE(fs::is_empty(game));
    }
}

// Help and version need neither a lock nor a display; a wrong line is one
// "wendrup:" line on standard error.
TEST_F(Wendrup, AnswersItsOptionsWithoutAWindow) {
    EXPECT_EQ(Run({"--version"}).out, "wendrup " VARNELO_VERSION "\n");
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, kExitDone);
    EXPECT_EQ(help.out.rfind("usage: wendrup", 0), 0u) << help.out;
    const Result wrong = Run({"--fast"});
    EXPECT_EQ(wrong.status, kExitBadCommandLine);
    EXPECT_EQ(wrong.err, "wendrup: unknown argument '--fast' (see --help)\n");
}

TEST_F(Wendrup, SecondUpdaterEndsAtOnce) {
    dir.Write("Update Disc/DATA/a.dat", "a");
    ScopedEnv sameRuntime("XDG_RUNTIME_DIR", runtime.string());
    vr::InstanceLock first(QStringLiteral("TOLMARUPD"));
    ASSERT_TRUE(first.TryLock());
    const Result r = Run({"--yes", "--from", Q(media)});
    EXPECT_EQ(r.status, kExitAlreadyRunning);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::is_empty(game));
}

TEST_F(Wendrup, FindsTheGameThePlayerPlayed) {
    // The player registers its game folder as it starts; it is stopped
    // once the entry is there.
    const fs::path played = dir / "Played Game";
    fs::create_directories(played);
    fs::remove_all(dir / "registry");
    QProcess player;
    player.setProcessEnvironment(Environment());
    player.start(VARNELO_BRISEL, {"--game", Q(played)});
    ASSERT_TRUE(player.waitForStarted());
    std::string registered;
    for (int i = 0; i < 6000 && registered.empty(); ++i) {
        char buffer[256] = {};
        if (vr::TVrSystem().GetRegAppPath(vr::kPlayerAppPathKey, buffer, sizeof buffer)) registered = buffer;
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player.kill();
    player.waitForFinished();
    EXPECT_EQ(vr::sjis::ToUtf8(registered), played.string());

    dir.Write("Update Disc/DATA/a.dat", "a");
    EXPECT_EQ(Run({"--yes", "--from", Q(media)}).status, kExitDone);
    EXPECT_EQ(ReadFile(played / "a.dat"), "a");
}
