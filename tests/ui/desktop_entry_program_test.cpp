// brisel --install-desktop-entry: the entry it writes starts the player on
// the game's folder when a desktop launches it (gio launch, as GLib-based
// desktops do), whatever the folder is called.

#include "tests/support/temp_dir.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a finished program left behind. A status of -1 means that it crashed or did not finish in
// time; a normal exit code on Linux is 0 to 255, so the two cannot be confused.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class DesktopEntry : public ::testing::Test {
protected:
    void SetUp() override {
        vrtest::App();
        fs::create_directories(runtime);
        // The XDG rules want the runtime folder to be accessible to its owner alone, so the
        // permissions are set explicitly instead of being left to the umask.
        fs::permissions(runtime, fs::perms::owner_all);
    }

    // Points the registry, the data folder and the runtime folder into the temporary directory, so
    // a run does not touch the user's own. gio is started with it too, and the player it launches
    // is looked for in the same runtime folder. The offscreen platform removes the need for a
    // display.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VARNELO_REGISTRY_DIR", QString::fromStdString((dir / "registry").string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString(data.string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    Result Run(const QString& program, const QStringList& args, const QProcessEnvironment& env) const {
        QProcess process;
        process.setProcessEnvironment(env);
        // The temporary directory is also where a relative "touch injected" from a folder name
        // would leave its file, which the launch test looks for at the end.
        process.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        process.start(program, args);
        Result r;
        // After a minute the program is killed and the untouched result is returned, with status
        // -1 and no output. The second wait lets the process end before QProcess is destroyed.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(10000);
            return r;
        }
        r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = process.readAllStandardOutput().toStdString();
        r.err = process.readAllStandardError().toStdString();
        return r;
    }

    Result Install(const fs::path& game, const QProcessEnvironment& env) const {
        return Run(VARNELO_BRISEL, {"--install-desktop-entry", "--game", QString::fromStdString(game.string())}, env);
    }

    // A small game that plays and waits for a click.
    fs::path MakeGame(const std::string& folderName, const std::string& appName) const {
        const fs::path game = dir / "games" / folderName;
        fs::create_directories(game / "script");
        // dir.Write is given paths relative to the temporary directory, hence the conversion.
        dir.Write(fs::relative(game / "SYSCFG.TXT", dir.path()).string(),
                  "AppName=" + appName + "\r\nScriptPath=\\script\r\n");
        dir.Write(fs::relative(game / "script/opn.txt", dir.path()).string(), "**sec1-1\r\nhello\r\n>>\r\n");
        return game;
    }

    // The arguments of the player that holds the lock, once it does.
    std::vector<std::string> PlayerArguments(pid_t& pid) const {
        // The player is started by gio, not by this test, so its process number has to be read
        // from the lock file.
        const fs::path lock = runtime / "Varnelo.lock";
        // Polls 600 times at 100 ms, about a minute.
        for (int i = 0; i < 600; ++i) {
            const std::string text = fs::exists(lock) ? vrtest::ReadFile(lock) : "";
            // A missing, empty or half-made lock without a number gives 0, and the loop goes on
            // waiting.
            pid = static_cast<pid_t>(std::atol(text.c_str()));
            if (pid > 0) {
                const std::string line = vrtest::ReadFile(fs::path("/proc") / std::to_string(pid) / "cmdline");
                std::vector<std::string> args;
                // In /proc the arguments are each ended by a NUL. "brisel\0--game\0/g\0" gives
                // three: after the last one, at equals the size and the loop stops, so the closing
                // NUL adds no empty fourth.
                for (std::size_t at = 0; at < line.size();) {
                    const std::size_t end = line.find('\0', at);
                    args.push_back(line.substr(at, end - at));
                    at = end == std::string::npos ? line.size() : end + 1;
                }
                return args;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    // Ends the player the launch started, and waits until it is gone.
    void EndPlayer(pid_t pid) const {
        ::kill(pid, SIGKILL);
        for (int i = 0; i < 100 && fs::exists(fs::path("/proc") / std::to_string(pid)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A killed player cannot remove its own lock. Left in place, it would give the next launch
        // the number of a dead process.
        fs::remove(runtime / "Varnelo.lock");
    }

    // Has to be declared before the two paths below, which are built from it: members are
    // initialised in the order of declaration.
    vrtest::TempDir dir;
    // Not created by SetUp, so installing an entry has to make the folders itself.
    fs::path data = dir / "xdg";
    fs::path runtime = dir / "run";
};

TEST_F(DesktopEntry, LaunchedEntryStartsThePlayerOnItsGameFolder) {
    const QString gio = QStandardPaths::findExecutable("gio");
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    // A missing tool fails the test instead of skipping it, so the launch check cannot drop out
    // unnoticed.
    ASSERT_FALSE(gio.isEmpty()) << "gio (libglib2.0-bin) is missing: scripts/setup.sh test";
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate (desktop-file-utils) is missing: scripts/setup.sh test";
    // Folder names a shell or the entry's field codes would take apart.
    const std::vector<std::string> names = {
        "plain",
        "with  two spaces",
        "quote \" and 'apostrophe'",
        "dollar $HOME and $(touch injected)",
        "backtick `touch injected`",
        "percent %f %u %% %",
        "semicolon; touch injected #",
        "back\\slash",
        "ゲーム フォルダ",
    };
    const QProcessEnvironment env = Environment();
    std::vector<std::string> written;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // A plain numbered name, so the Name line can be checked exactly whatever the folder is
        // called.
        const std::string appName = "Game " + std::to_string(i);
        const fs::path game = MakeGame(names[i], appName);
        const Result r = Install(game, env);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_FALSE(r.out.empty());
        // Drops the final newline; the next check then confirms that the output was one path and a
        // newline and nothing else.
        const fs::path entry = r.out.substr(0, r.out.size() - 1);
        EXPECT_EQ(r.out, entry.string() + "\n");
        EXPECT_EQ(entry.parent_path(), data / "applications");
        EXPECT_EQ(entry.extension(), ".desktop");
        written.push_back(entry.filename().string());
        const std::string text = vrtest::ReadFile(entry);
        EXPECT_NE(text.find("\nName=" + appName + "\n"), std::string::npos) << text;

        const Result valid = Run(validate, {QString::fromStdString(entry.string())}, env);
        EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
        // The validator can print warnings and still exit with 0, so its output has to be empty as
        // well.
        EXPECT_EQ(valid.out + valid.err, "") << text;

        const Result launched = Run(gio, {"launch", QString::fromStdString(entry.string())}, env);
        ASSERT_EQ(launched.status, 0) << launched.err;
        pid_t pid = 0;
        const std::vector<std::string> args = PlayerArguments(pid);
        // This must hold before EndPlayer is called: if no player appeared, pid is not a positive
        // number, and kill() with 0 would signal the test's own process group.
        ASSERT_EQ(args.size(), 3u) << text;
        // The same program may be reached by another spelling or a link, so the resolved paths are
        // compared.
        EXPECT_EQ(fs::canonical(args[0]), fs::canonical(VARNELO_BRISEL));
        EXPECT_EQ(args[1], "--game");
        EXPECT_EQ(args[2], game.string()) << text;
        EndPlayer(pid);
    }
    // Nothing ran what the names hold.
    EXPECT_FALSE(fs::exists(dir / "injected"));
    // One entry a game; writing one again replaces it, leaving no scratch file.
    std::sort(written.begin(), written.end());
    // After sorting, equal names would be neighbours; finding none shows that the games got
    // separate entries. SortedNames below needs the same order.
    EXPECT_EQ(std::adjacent_find(written.begin(), written.end()), written.end());
    const Result again = Install(dir / "games" / names[0], env);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(vrtest::SortedNames(data / "applications"), written);
}

TEST_F(DesktopEntry, RefusesWhatItCannotWriteWithOneLine) {
    const fs::path noConfig = dir / "games/no config";
    fs::create_directories(noConfig);
    // A line break is legal in a Linux folder name but would split a line of the entry, so the
    // program has to refuse it.
    const fs::path lineBreak = MakeGame("line\nbreak", "Broken");
    const fs::path fine = MakeGame("fine", "Fine");
    struct Case {
        const char* name;
        QStringList args;
        bool dataIsAFile;  // XDG_DATA_HOME names a file: no folder can be made there
        // 2 for arguments or a game folder that cannot be used, 1 when writing the entry itself
        // fails.
        int status;
        std::string text;  // on standard error
    };
    const Case cases[] = {
        {"no game named", {"--install-desktop-entry"}, false, 2, "brisel: --install-desktop-entry needs --game DIR"},
        {"no such folder",
         {"--install-desktop-entry", "--game", "/no/such/folder"},
         false,
         2,
         "brisel: no game folder"},
        {"no SYSCFG",
         {"--install-desktop-entry", "--game", QString::fromStdString(noConfig.string())},
         false,
         2,
         "brisel: no SYSCFG in " + noConfig.string()},
        {"line break in the path",
         {"--install-desktop-entry", "--game", QString::fromStdString(lineBreak.string())},
         false,
         2,
         "brisel: cannot write a desktop entry for a game folder whose path is not UTF-8"},
        {"applications folder not writable",
         {"--install-desktop-entry", "--game", QString::fromStdString(fine.string())},
         true,
         1,
         "brisel: cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the changed data folder does not carry over to another.
        QProcessEnvironment env = Environment();
        if (c.dataIsAFile) {
            // Making a folder beneath a regular file fails even for root, which removing write
            // permission would not ensure.
            dir.Write("a-file", "x");
            env.insert("XDG_DATA_HOME", QString::fromStdString((dir / "a-file").string()));
        }
        const Result r = Run(VARNELO_BRISEL, c.args, env);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        // rfind from position 0 can match just at the start, so this is a prefix test; the message
        // may go on, for instance with the path that could not be written.
        EXPECT_EQ(r.err.rfind(c.text, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(fs::exists(data / "applications"));
}

}  // namespace
