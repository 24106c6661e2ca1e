/*
 * Runs TVrSystem's shortcut and process calls against real files and real child processes. Each
 * test builds its own temporary folder, hands over paths in the Windows manner (backslashes, other
 * letter case, a ".LNK" ending) and checks the file or the program start that results. A started
 * program reports by writing files into that folder; where the start does not wait for it, the
 * test polls until the last of them appears. The installed document viewer and the environment
 * variables are process-wide, so a test that sets one must put it back before it ends.
 */
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/document_viewer.h"
#include "common/system/process_start.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace vr;
using vrtest::ScopedEnv;
namespace fs = std::filesystem;

namespace {

// One call of the viewer that the Notepad test installs; kept as copies, so it can be checked
// after the viewer is gone.
struct Opened {
    fs::path file;
    fs::path workDir;
};

}  // namespace

TEST(SpecialFolders, ProgramsIsTheXdgApplicationsFolder) {
    vrtest::TempDir dir;
    ScopedEnv data("XDG_DATA_HOME", dir.path().string());
    TVrSystem sys;
    // The test never creates "applications": the answer is where the folder belongs, not proof
    // that it exists.
    EXPECT_EQ(sys.GetSpecialFolderPath(nullptr, kCsidlPrograms), (dir / "applications").string());
    EXPECT_EQ(sys.GetSpecialFolderPath(nullptr, 0x0005), "");  // My Documents: none here
}

TEST(Shortcut, WrittenAsADesktopLinkEntry) {
    vrtest::TempDir dir;
    fs::create_directories(dir / "apps/Orvendal");
    dir.Write("My Game/ReadMe2.txt", "read me");
    tagSHORTCUTINFO info;
    // The folder is found without regard to case; the ".LNK" becomes ".desktop".
    info.LinkFile = dir.path().string() + "/apps\\orvendal\\ReadMe2.LNK";
    // Spelled unlike the file on disk, with a backslash; the URL expected below carries the
    // spelling on disk, "ReadMe2.txt".
    info.Path = dir.path().string() + "/My Game\\readme2.TXT";
    info.WorkDir = dir.path().string() + "/My Game";
    // Goes in as Shift_JIS with a real line feed. The entry holds it as UTF-8, with the line feed
    // written as the two characters "\n", since a raw one would end the Comment line.
    info.Description = sjis::FromUtf8("説明\nto read");
    info.ShowCmd = 1;
    TVrSystem sys;
    ASSERT_TRUE(sys.SaveShortcutFile(info));
    const std::string expectedUrl = "file://" + dir.path().string() + "/My%20Game/ReadMe2.txt";
    // Compares the whole file, so an added key or another order fails too. WorkDir and ShowCmd
    // leave no line in it.
    EXPECT_EQ(vrtest::ReadFile(dir / "apps/Orvendal/ReadMe2.desktop"),
              "[Desktop Entry]\nType=Link\nName=ReadMe2\nURL=" + expectedUrl + "\nComment=説明\\nto read\n");
}

TEST(Shortcut, MissingFolderWritesNothing) {
    vrtest::TempDir dir;
    fs::create_directories(dir / "apps");
    tagSHORTCUTINFO info;
    info.LinkFile = dir.path().string() + "/apps\\Orvendal\\ReadMe2.LNK";
    info.Path = dir.path().string() + "/ReadMe2.txt";
    TVrSystem sys;
    EXPECT_FALSE(sys.SaveShortcutFile(info));
    // A failed save must not create the missing folder on the way.
    EXPECT_FALSE(fs::exists(dir / "apps/Orvendal"));
}

TEST(ExecuteProcess, NotepadOpensTheDocumentAsOneArgument) {
    vrtest::TempDir dir;
    dir.Write("My Game/ReadMe2.txt", "read me");
    std::vector<Opened> opened;
    // The viewer holds a reference to `opened`, so it must not stay installed after this test
    // returns.
    InstallDocumentViewer([&](const fs::path& file, const fs::path& work) {
        opened.push_back({file, work});
        return true;
    });
    TVrSystem sys;
    const std::string game = dir.path().string() + "/My Game";
    // The program name is matched in capitals, and the document, which has a space in its path and
    // the wrong case, must arrive as one file in its spelling on disk.
    sys.ExecuteProcess(false, "NOTEPAD.EXE", (game + "\\readme2.txt").c_str(), game.c_str());
    // Comes before the ASSERT, which returns from the test on failure and would leave a viewer
    // pointing to a dead `opened`.
    InstallDocumentViewer(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, dir / "My Game/ReadMe2.txt");
    EXPECT_EQ(opened[0].workDir, dir / "My Game");
}

TEST(ExecuteProcess, DesktopViewerGetsThePathUntouchedByAnyShell) {
    // The real viewer start, with a viewer that records its arguments.
    vrtest::TempDir dir;
    // Writes three lines: the number of arguments, the first argument and the working folder. They
    // go to a ".tmp" file that is then renamed, so the loop below never reads a half-written
    // ".out".
    const fs::path viewer = dir.Write(
        "viewer.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$PWD\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    fs::permissions(viewer, fs::perms::owner_all);
    // A shell that parsed this path would split it at the spaces and the semicolon and run the
    // substitution. Passed on directly, it stays one argument, byte for byte.
    const fs::path doc = dir.Write("a b; $(touch bad) 'c'/Read Me.txt", "x");
    ScopedEnv chosen("VARNELO_VIEWER", viewer.string());
    ASSERT_TRUE(OpenDocument(doc, doc.parent_path()));
    const fs::path out = viewer.string() + ".out";
    // OpenDocument does not wait for the viewer, so this allows it 500 rounds of 10 ms, about 5
    // seconds. It relies on ReadFile giving an empty string while the file does not exist yet.
    for (int i = 0; i < 500 && vrtest::ReadFile(out).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(vrtest::ReadFile(out), "1\n" + doc.string() + "\n" + doc.parent_path().string() + "\n");
    EXPECT_FALSE(fs::exists(dir / "bad"));
}

// What a started program inherits: nothing of ours. It writes its open
// descriptors and its session into `out` with tools of its own, so that the
// shell's reading of a script file is not among them.
TEST(StartProcess, ChildHasNoDescriptorOrSessionOfOurs) {
    vrtest::TempDir dir;
    // A descriptor left inheritable, as a library might leave one.
    const int leaked = ::open(dir.Write("open.txt", "x").c_str(), O_RDONLY);
    // Also rules out 0 to 2: the child has those open in any case, so a leak there would not show
    // as an extra line.
    ASSERT_GE(leaked, 3);
    const fs::path out = dir / "out";
    // /proc/$$ is the shell itself, so the pipe between ls and sed is not listed. Field 6 of stat
    // is the session id. "fds" is renamed to "out" last: once "out" exists, the other three files
    // are complete.
    const std::string script =
        "ls -l /proc/$$/fd | sed -n 's/.* \\([0-9]*\\) -> /\\1 /p' > fds; "
        "echo $$ > pid; cut -d' ' -f6 /proc/$$/stat > sid; pwd > cwd; mv fds out";
    const std::error_code error = StartDetachedProcess({"sh", "-c", script}, dir.path());
    ::close(leaked);
    ASSERT_FALSE(error) << error.message();
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // An inherited descriptor would add a line, such as "3" with the path of open.txt.
    EXPECT_EQ(vrtest::ReadFile(out), "0 /dev/null\n1 /dev/null\n2 /dev/null\n");
    // setsid makes the process the leader of its new session.
    EXPECT_EQ(vrtest::ReadFile(dir / "sid"), vrtest::ReadFile(dir / "pid"));
    EXPECT_EQ(vrtest::ReadFile(dir / "cwd"), dir.path().string() + "\n");
}

TEST(StartProcess, FailureToStartIsTheSystemsReason) {
    vrtest::TempDir dir;
    pid_t pid = 0;
    // The reason must come back from the start itself, although the program is only looked up when
    // it is to be run.
    EXPECT_EQ(StartProcess({(dir / "none").string()}, {}, pid), std::errc::no_such_file_or_directory);
    // "true" is an ordinary program on the PATH, so the error can come only from the missing
    // working folder.
    EXPECT_EQ(StartProcess({"true"}, dir / "gone", pid), std::errc::no_such_file_or_directory);
    EXPECT_EQ(StartProcess({}, {}, pid), std::errc::invalid_argument);
}

TEST(ExecuteProcess, WithWaitReturnsWhenTheProgramHasEnded) {
    vrtest::TempDir dir;
    // The pause makes a call that does not wait return long before "done" is written. That is why
    // the check below reads the file at once, without a polling loop.
    const fs::path program = dir.Write("slow.sh", "#!/bin/sh\nsleep 0.3\necho \"$1\" > \"$PWD/done\"\n");
    fs::permissions(program, fs::perms::owner_all);
    TVrSystem().ExecuteProcess(true, program.c_str(), "arg with spaces", dir.path().c_str());
    EXPECT_EQ(vrtest::ReadFile(dir / "done"), "arg with spaces\n");
}

TEST(Shortcut, LoadReadsBackWhatSaveWrote) {
    vrtest::TempDir dir;
    fs::create_directories(dir / "apps/Orvendal");
    dir.Write("My Game/ReadMe2.txt", "read me");
    tagSHORTCUTINFO saved;
    saved.LinkFile = dir.path().string() + "/apps\\Orvendal\\ReadMe2.LNK";
    saved.Path = dir.path().string() + "/My Game\\ReadMe2.txt";
    saved.WorkDir = dir.path().string() + "/My Game";
    // A backslash and a line feed together: on the way back the escape of one must not be taken
    // for the other.
    saved.Description = sjis::FromUtf8("説明 \\ back\nnext");
    saved.ShowCmd = 1;
    TVrSystem sys;
    ASSERT_TRUE(sys.SaveShortcutFile(saved));

    tagSHORTCUTINFO loaded;
    loaded.LinkFile = dir.path().string() + "/APPS/orvendal/readme2.lnk";  // the file is found without regard to case
    // Old values are put in first, because a load must overwrite each field and not only those it
    // finds in the entry.
    loaded.Arguments = "stale";
    loaded.HotKey = 0x646;
    ASSERT_TRUE(sys.LoadShortcutFile(loaded));
    // The backslash given to the save comes back as a slash: the path is rebuilt from the URL.
    EXPECT_EQ(loaded.Path, (dir / "My Game/ReadMe2.txt").string());
    EXPECT_EQ(loaded.Description, saved.Description);
    EXPECT_EQ(loaded.ShowCmd, 1);
    // What a link entry cannot hold comes back empty.
    EXPECT_EQ(loaded.Arguments, "");
    EXPECT_EQ(loaded.WorkDir, "");
    EXPECT_EQ(loaded.HotKey, 0);
}

TEST(Shortcut, LoadRefusesWhatIsNoLink) {
    vrtest::TempDir dir;
    struct Case {
        const char* name;
        const char* text;  // the entry's file, none when null
    };
    // Each text lacks just one thing: the second has a URL but the wrong type, the third the type
    // but no URL, the last both keys under another group.
    const Case cases[] = {
        {"no file", nullptr},
        {"an application", "[Desktop Entry]\nType=Application\nExec=brisel\nURL=file:///x\n"},
        {"a link without its URL", "[Desktop Entry]\nType=Link\nName=x\n"},
        {"no entry group", "[Other]\nType=Link\nURL=file:///x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder; remove_all is no error when "apps" does not exist
        // yet, as in the first round.
        fs::remove_all(dir / "apps");
        fs::create_directories(dir / "apps");
        if (c.text) dir.Write("apps/x.desktop", c.text);
        tagSHORTCUTINFO info;
        info.LinkFile = dir.path().string() + "/apps/x.lnk";
        EXPECT_FALSE(TVrSystem().LoadShortcutFile(info));
    }
}
