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

#include <csignal>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vr::updater;
using namespace vrtest;
namespace fs = std::filesystem;

namespace {

// The tests build an update folder and a game folder under one temporary directory, start the real
// wendrup executable as a child process, and judge it by exit status, output streams and files
// left on disk. The fixture registers the game folder in a registry of its own, and Environment()
// points the child at that same registry, so both processes agree on what is installed. Run()
// serves the plain case; tests that need a working directory, an unread pipe or a missing display
// start the process themselves from Environment().
struct Result {
    int status;
    std::string out;
    std::string err;
};

class Wendrup : public ::testing::Test {
protected:
    // The game folder is created empty, which lets the failure tests prove with is_empty that
    // nothing was copied. The media folder is not created here: it exists only once a test writes
    // a file below it.
    void SetUp() override {
        fs::create_directories(game);
        fs::create_directories(dir / "xdg/applications/Orvendal");
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        // A viewer that notes how many arguments it got and the first.
        viewer = dir.Write("viewer.sh",
                           "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
        // The script must be executable to be started as a program. It writes to a ".tmp" name and
        // renames that to ".out", so a test polling for ".out" finds either nothing or the whole
        // text.
        fs::permissions(viewer, fs::perms::owner_all);
        // The registry holds paths in Shift_JIS, hence the conversion; whoever reads the entry
        // back must convert it to UTF-8.
        vr::TVrSystem().SetRegAppPath(vr::kPlayerAppPathKey, vr::sjis::FromUtf8(game.string()).c_str());
    }

    // The environment of a program run by the test: its own folders.
    QProcessEnvironment Environment() const {
        // Starting from the system environment keeps what the child needs to run at all, such as
        // its search paths; the inserts below then replace only the entries that would lead to the
        // user's own folders.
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
        // A crash is reported as -1, which cannot be mistaken for an exit code, as those run from
        // 0 to 255. The two streams stay separate, so a test can require one of them to be empty.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }

    static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

    // Must stay the first member: the paths below and the registry variable are initialised from
    // it in declaration order.
    TempDir dir;
    fs::path media = dir / "Update Disc";
    fs::path game = dir / "My Game";
    fs::path runtime = dir / "run";
    fs::path viewer;
    // Set while the fixture is constructed, so it is in force before SetUp writes the registry
    // entry from this process.
    ScopedEnv registry{"VARNELO_REGISTRY_DIR", (dir / "registry").string()};
};

}  // namespace

TEST_F(Wendrup, YesCopiesEveryFileAndSaysSo) {
    dir.Write("Update Disc/DATA/ReadMe2.txt", "read me");
    dir.Write("Update Disc/SCN/OPN.GCS", "new");
    // The game already has the file in lower case while the update brings it in upper case. The
    // expected result is the old spelling with the new content, not a second file beside it.
    dir.Write("My Game/SCN/opn.gcs", "old");
    const Result r = Run({"--yes", "--from", Q(media)});
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(r.out, "copied " + (game / "ReadMe2.txt").string() + "\n" + "copied " + (game / "SCN/opn.gcs").string() +
                         "\n" + "update complete: 2 copied, 0 failed\n");
    EXPECT_EQ(ReadFile(game / "SCN/opn.gcs"), "new");
    // The viewer got the read-me path, spaces and all, as one argument.
    const fs::path seen = viewer.string() + ".out";
    // The viewer is a process of its own and may write its note after wendrup has ended, so the
    // test waits up to 500 times 10 ms, which is 5 seconds.
    for (int i = 0; i < 500 && ReadFile(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(seen), "1\n" + (game / "ReadMe2.txt").string() + "\n");
}

// Its log on a pipe that nothing reads (a "wendrup --yes | head -1" that
// has gone): the update is copied whole all the same, and the status says so.
TEST_F(Wendrup, YesCopiesEverythingWhenNothingReadsItsLog) {
    std::vector<std::string> names;
    // Each file brings a log line of its own, so a program that died on a failed write to its log
    // could leave files uncopied, which the loop at the end would show.
    for (int i = 0; i < 20; ++i) {
        names.push_back("DATA/f" + std::to_string(i) + ".dat");
        dir.Write("Update Disc/" + names.back(), "new " + std::to_string(i));
    }
    QProcessEnvironment env = Environment();
    env.remove("QT_QPA_PLATFORM");
    std::vector<std::string> envText;
    for (const QString& item : env.toStringList()) envText.push_back(item.toStdString());
    const auto status = RunWithUnreadOutput(VARNELO_WENDRUP, {"--yes", "--from", media.string()}, envText);
    // The order of the checks matters: the status may be dereferenced only if there is one, and
    // WEXITSTATUS means something only after a normal exit. A death by SIGPIPE is reported by the
    // second check.
    ASSERT_TRUE(status) << "wendrup did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), kExitDone);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadFile(game / ("f" + std::to_string(i) + ".dat")), "new " + std::to_string(i));
}

TEST_F(Wendrup, YesFailsWhenAFileIsNotCopied) {
    dir.Write("Update Disc/DATA/a.dat", "a");
    dir.Write("Update Disc/DATA/b.dat", "b");
    // Writing a file below "b.dat" makes that name a non-empty folder, so the update's b.dat
    // cannot be put there. The copy of a.dat must still succeed, giving 1 copied and 1 failed.
    dir.Write("Other/b.dat/x", "a folder where the file should go");
    const Result r = Run({"--yes", "--from", Q(media), "--game", Q(dir / "Other")});
    EXPECT_EQ(r.status, kExitNotComplete);
    // The match ends at the colon, so the wording of the reason after it is left open.
    EXPECT_NE(r.out.find("failed " + (dir / "Other/b.dat").string() + ": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("update not complete: 1 copied, 1 failed\n"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir / "Other/a.dat"), "a");
    // "--game" names another folder, so the registered one must stay untouched.
    EXPECT_TRUE(fs::is_empty(game));
}

TEST_F(Wendrup, ExitStatusTellsWhyNothingWasCopied) {
    dir.Write("Update Disc/DATA/a.dat", "a");
    struct Case {
        const char* name;
        QStringList args;
        int status;
    };
    // The first case has a proper update but a game folder that does not exist; the other two are
    // refused for the command line itself, "--from" being the last word with no value after it.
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
    // rfind with position 0 can match only at the start of the text, so this tests a prefix.
    EXPECT_EQ(help.out.rfind("usage: wendrup", 0), 0u) << help.out;
    const Result wrong = Run({"--fast"});
    EXPECT_EQ(wrong.status, kExitBadCommandLine);
    EXPECT_EQ(wrong.err, "wendrup: unknown argument '--fast' (see --help)\n");
}

TEST_F(Wendrup, SecondUpdaterEndsAtOnce) {
    dir.Write("Update Disc/DATA/a.dat", "a");
    // The lock is taken in this process, so this process must use the same runtime folder as the
    // child, and before the lock is made. Otherwise the two would not meet.
    ScopedEnv sameRuntime("XDG_RUNTIME_DIR", runtime.string());
    vr::InstanceLock first(QStringLiteral("TOLMARUPD"));
    ASSERT_TRUE(first.TryLock());
    const Result r = Run({"--yes", "--from", Q(media)});
    EXPECT_EQ(r.status, kExitAlreadyRunning);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::is_empty(game));
}

// The player registers its game folder once it can play it; it is stopped
// once the entry is there. A folder it cannot play (no SYSCFG) is no
// installation: the entry stays as it was.
TEST_F(Wendrup, FindsTheGameThePlayerPlayed) {
    const fs::path played = dir / "Played Game";
    dir.Write("Played Game/SYSCFG.TXT", "ScriptPath=\\script\n");
    dir.Write("Played Game/script/opn.txt", "**sec1-1\n>>\n");
    const fs::path unplayable = dir / "Not A Game";
    fs::create_directories(unplayable);
    // Drops the entry SetUp made, so that an entry found later can only come from the player.
    fs::remove_all(dir / "registry");
    // Gives an empty string when there is no entry, which the checks below read as "not
    // registered". The text is still Shift_JIS.
    const auto registered = [] {
        char buffer[256] = {};
        return vr::TVrSystem().GetRegAppPath(vr::kPlayerAppPathKey, buffer, sizeof buffer) ? std::string(buffer)
                                                                                           : std::string();
    };
    QProcessEnvironment env = Environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    {
        QProcess player;
        player.setProcessEnvironment(env);
        // waitForReadyRead watches the current read channel only; without this, text on standard
        // error would not wake the loop below.
        player.setReadChannel(QProcess::StandardError);
        player.start(VARNELO_BRISEL, {"--game", Q(unplayable)});
        // It names what is missing before its error box; by then a start
        // that registers the folder has done so.
        std::string err;
        // The text is gathered piece by piece because one read may end in the middle of the
        // phrase. The loop also ends when the player exits or stays silent for 60 seconds.
        while (err.find("no SYSCFG") == std::string::npos && player.waitForReadyRead(60000))
            err += player.readAllStandardError().toStdString();
        EXPECT_NE(err.find("no SYSCFG"), std::string::npos) << err;
        // The player is expected to be still running, held by its error box, so it has to be
        // killed.
        EXPECT_FALSE(player.waitForFinished(300));
        EXPECT_EQ(registered(), "");
        player.kill();
        player.waitForFinished();
    }
    QProcess player;
    player.setProcessEnvironment(env);
    player.start(VARNELO_BRISEL, {"--game", Q(played)});
    ASSERT_TRUE(player.waitForStarted());
    std::string found;
    for (int i = 0; i < 6000 && found.empty(); ++i) {
        found = registered();
        if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player.kill();
    player.waitForFinished();
    EXPECT_EQ(vr::sjis::ToUtf8(found), played.string());

    dir.Write("Update Disc/DATA/a.dat", "a");
    // No "--game" here: wendrup can learn the folder only from the entry the player left, and
    // a.dat arriving there proves that it did.
    EXPECT_EQ(Run({"--yes", "--from", Q(media)}).status, kExitDone);
    EXPECT_EQ(ReadFile(played / "a.dat"), "a");
}

// Folders given relative to where Wendrup was started: everything it says
// and writes names them absolutely, in one spelling.
TEST_F(Wendrup, RelativeFoldersAreMadeAbsolute) {
    dir.Write("Update Disc/DATA/ReadMe2.txt", "read me");
    dir.Write("Update Disc/SCN/opn.gcs", "s");
    QProcess process;
    QProcessEnvironment env = Environment();
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    // Both relative folders on the command line are resolved from here.
    process.setWorkingDirectory(Q(dir.path()));
    process.start(VARNELO_WENDRUP, {"--yes", "--from", "./Update Disc/", "--game", "My Game"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), kExitDone);
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "copied " + (game / "ReadMe2.txt").string() + "\ncopied " +
                                                                 (game / "SCN/opn.gcs").string() +
                                                                 "\nupdate complete: 2 copied, 0 failed\n");
    const std::string entry = ReadFile(dir / "xdg/applications/Orvendal/ReadMe2.desktop");
    // In the desktop entry the path is a URL, so the space of "My Game" has to appear as %20.
    EXPECT_NE(entry.find("\nURL=file://" + dir.path().string() + "/My%20Game/ReadMe2.txt\n"), std::string::npos)
        << entry;
    const fs::path seen = viewer.string() + ".out";
    for (int i = 0; i < 500 && ReadFile(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(seen), "1\n" + (game / "ReadMe2.txt").string() + "\n");
}

TEST_F(Wendrup, MissingUpdateFailsOnStandardError) {
    const Result r = Run({"--yes", "--from", Q(dir / "Not Mounted")});
    EXPECT_EQ(r.status, kExitNoUpdate);
    // The log on standard output names the folder that was given, while the message on standard
    // error names the DATA folder expected inside it.
    EXPECT_EQ(r.out, "update failed: no update in " + (dir / "Not Mounted").string() + "\n");
    EXPECT_EQ(r.err.rfind(
                  "エラー: アップデートのデータが見つかりませんでした。\n\n" + (dir / "Not Mounted/DATA").string(), 0),
              0u)
        << r.err;
    EXPECT_TRUE(fs::is_empty(game));
}

// Asked to show its dialog with no display to show it on: one line and
// status 2, not Qt's abort.
TEST_F(Wendrup, NoDisplayIsOneLine) {
    QProcess process;
    QProcessEnvironment env = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    process.setProcessEnvironment(env);
    // The update folder does not exist either, yet the message expected is the one about the
    // display, so that check has to come first.
    process.start(VARNELO_WENDRUP, {"--from", Q(media)});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), kExitBadCommandLine);
    EXPECT_EQ(
        process.readAllStandardError().toStdString(),
        "wendrup: no display: DISPLAY and WAYLAND_DISPLAY are not set (to update without questions, use --yes)\n");
}

// "wendrup --yes | tee log": the log ends when Wendrup does, although the
// read-me viewer it started is still open; the viewer holds none of our
// descriptors.
TEST_F(Wendrup, LogEndsWithWendrupNotWithTheViewer) {
    dir.Write("Update Disc/DATA/ReadMe2.txt", "read me");
    // exec keeps the process number the shell has just written, so the number in the file is that
    // of the sleep itself and can be used to kill it.
    const fs::path slowViewer = dir.Write("slow-viewer.sh", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 60\n");
    fs::permissions(slowViewer, fs::perms::owner_all);
    QProcessEnvironment env = Environment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("VARNELO_VIEWER", Q(slowViewer));
    std::vector<std::string> envText;
    for (const QString& item : env.toStringList()) envText.push_back(item.toStdString());
    // These pointers lead into the strings of envText, so they are taken only once that vector is
    // complete. posix_spawn needs the null at the end.
    std::vector<char*> envp;
    for (std::string& item : envText) envp.push_back(item.data());
    envp.push_back(nullptr);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // After this wendrup holds the write end twice, as standard output and under its original
    // number. The viewer must inherit neither, or the pipe stays open.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::string program = VARNELO_WENDRUP, yes = "--yes", from = "--from", where = media.string();
    char* argv[] = {program.data(), yes.data(), from.data(), where.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // Read as tee would, to the end; the viewer sleeps far longer than this waits.
    std::string out;
    // Set when read reports the end of the pipe. That can come only because the write end of this
    // process was closed above.
    bool ended = false;
    // The 30 seconds are well below the viewer's 60: if the viewer held the pipe, the deadline
    // would pass first and `ended` would stay false.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !ended && std::chrono::steady_clock::now() < deadline;) {
        pollfd p{ends[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n <= 0) ended = true;
        else out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string viewerPid = ReadFile(slowViewer.string() + ".pid");
    // Keeps the sleep from outliving the test. The emptiness check comes first because stoi throws
    // on an empty string.
    if (!viewerPid.empty()) ::kill(std::stoi(viewerPid), SIGKILL);
    EXPECT_TRUE(ended) << "the log did not end with Wendrup";
    EXPECT_FALSE(viewerPid.empty()) << "the viewer was not started";
    EXPECT_EQ(out, "copied " + (game / "ReadMe2.txt").string() + "\nupdate complete: 1 copied, 0 failed\n");
}
