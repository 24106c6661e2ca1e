#include "common/platform/clock.h"
#include "tests/ui/modal.h"
#include "tests/updater/update_fixture.h"
#include "updater/exit_codes.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <sstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vr::updater;
using namespace vrtest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUpdatedText = "アップデートが完了しました。";

class Update : public UpdateFixture {};

}  // namespace

TEST_F(Update, CopiesTheFilesOfDataAndScnAndOpensTheReadMe) {
    dir.Write("update/DATA/a.dat", "a");
    dir.Write("update/DATA/b.dat", "new b");
    dir.Write("update/DATA/ReadMe2.txt", "read me");
    dir.Write("update/DATA/sub/x.dat", "not copied");
    dir.Write("update/SCN/opn.gcs", "script");
    dir.Write("My Game/b.dat", "old b");  // the installation has no SCN folder yet

    EXPECT_EQ(Run(), kExitDone);
    // The list is exact and in byte order, capitals first. It also proves that sub was left out:
    // only files lying directly in DATA are copied, not its folders.
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"ReadMe2.txt", "SCN", "a.dat", "b.dat"}));
    EXPECT_EQ(ReadFile(game / "b.dat"), "new b");
    EXPECT_EQ(ReadFile(game / "SCN/opn.gcs"), "script");
    // a.dat, b.dat, ReadMe2.txt and opn.gcs make four; a replaced file counts like a new one.
    EXPECT_EQ(report.Copied, 4);
    EXPECT_EQ(boxes, std::vector<Box>{Info(kUpdatedText)});
    // The installation folder's name has a space; the viewer gets the whole path.
    EXPECT_EQ(opened, std::vector<fs::path>{game / "ReadMe2.txt"});
    EXPECT_TRUE(fs::exists(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
    const std::string out = log.str();
    EXPECT_NE(out.find("copied " + (game / "SCN/opn.gcs").string() + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("update complete: 4 copied, 0 failed\n"), std::string::npos) << out;
}

// Builds the form directly instead of through Run, so that the controls of the progress window can
// still be read after exec has returned.
TEST_F(Update, ProgressIsLeftAsTheLastFolderWithFilesLeftIt) {
    struct Case {
        int dataFiles;
        int scnFiles;
        QString label;
        int value;
        int maximum;
    };
    // A folder with files sets the label, makes its file count the maximum and ends with the value
    // equal to it. In the first row SCN is empty, so DATA's 3 of 3 stays; in the last the starting
    // 0 of 100 is left.
    const Case cases[] = {
        {3, 0, "アップデートデータをコピー中...", 3, 3},
        {0, 2, "シナリオデータをコピー中...", 2, 2},
        {0, 0, "変更されたファイルをコピーしています...", 0, 100},  // empty folders change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // Without this, d0 to d2 of the first row would still be there to be copied in the second.
        fs::remove_all(media);
        fs::create_directories(media / "DATA/sub");
        fs::create_directories(media / "SCN");
        for (int i = 0; i < c.dataFiles; ++i) dir.Write("update/DATA/d" + std::to_string(i), "d");
        for (int i = 0; i < c.scnFiles; ++i) dir.Write("update/SCN/s" + std::to_string(i), "s");
        auto options = NonInteractive();
        options.Log = &log;
        TFormMain form(options);
        EXPECT_EQ(form.exec(), kExitDone);
        EXPECT_EQ(form.Info.lblCopyMsg->text(), c.label);
        EXPECT_EQ(form.Info.pbCopyFiles->value(), c.value);
        EXPECT_EQ(form.Info.pbCopyFiles->maximum(), c.maximum);
    }
}

TEST_F(Update, ReplacesAFileWhateverItsLetterCase) {
    fs::remove_all(media / "DATA");  // the update's folder in lower case is found too
    dir.Write("update/SCN/OPN.GCS", "new");
    dir.Write("update/data/Logo.PNG", "new logo");
    dir.Write("My Game/scn/opn.gcs", "old");
    dir.Write("My Game/logo.png", "old logo");
    EXPECT_EQ(Run(), kExitDone);
    // A single name means that OPN.GCS was written over opn.gcs, which kept its spelling. Copying
    // by exact name would leave two files on a case-sensitive file system.
    EXPECT_EQ(SortedNames(game / "scn"), std::vector<std::string>{"opn.gcs"});
    EXPECT_EQ(ReadFile(game / "scn/opn.gcs"), "new");
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"logo.png", "scn"}));
    EXPECT_EQ(ReadFile(game / "logo.png"), "new logo");
}

// The menu folder is the game's own folder in the desktop's applications
// folder; a fresh account has neither, and both are made.
TEST_F(Update, MissingMenuFolderIsMadeForTheShortcut) {
    fs::remove_all(dir / "xdg/applications");
    dir.Write("update/DATA/ReadMe2.txt", "read me");
    EXPECT_EQ(Run(), kExitDone);
    EXPECT_EQ(boxes, std::vector<Box>{Info(kUpdatedText)});
    EXPECT_TRUE(fs::is_regular_file(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
    EXPECT_EQ(opened, std::vector<fs::path>{game / "ReadMe2.txt"});
}

TEST_F(Update, ShortcutThatCannotBeWrittenIsReportedAndTheUpdateStillCompletes) {
    // A file where the applications folder should be: no folder can be made there.
    fs::remove_all(dir / "xdg/applications");
    dir.Write("xdg/applications", "not a folder");
    dir.Write("update/DATA/ReadMe2.txt", "read me");
    EXPECT_EQ(Run(), kExitDone);
    EXPECT_EQ(boxes, (std::vector<Box>{Error("ショートカットを作成できませんでした"), Info(kUpdatedText)}));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ReadFile(game / "ReadMe2.txt"), "read me");
}

TEST_F(Update, FileThatCannotBeReplacedIsReportedInsteadOfCompletion) {
    // A folder where a file should go: rename(2) fails even for root, which
    // may write a read-only file.
    dir.Write("update/DATA/a.dat", "a");
    dir.Write("update/DATA/b.dat", "b");
    dir.Write("update/DATA/c.dat", "c");
    dir.Write("My Game/b.dat/keep", "kept");
    EXPECT_EQ(Run(), kExitNotComplete);
    EXPECT_EQ(ReadFile(game / "a.dat"), "a");
    EXPECT_EQ(ReadFile(game / "c.dat"), "c");
    EXPECT_EQ(ReadFile(game / "b.dat/keep"), "kept");
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"SCN", "a.dat", "b.dat", "c.dat"}));
    const std::string reason = std::make_error_code(std::errc::is_a_directory).message();
    // The box names the file by its whole path, as the log does.
    EXPECT_EQ(boxes,
              std::vector<Box>{Error(
                  ("次のファイルをコピーできませんでした。\n\n" + (game / "b.dat").string() + ": " + reason).c_str())});
    // The read-me shortcut is still written; only the completion message is not shown.
    EXPECT_TRUE(fs::exists(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
    const std::string out = log.str();
    EXPECT_NE(out.find("failed " + (game / "b.dat").string() + ": " + reason + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("update not complete: 2 copied, 1 failed\n"), std::string::npos) << out;
}

TEST(CopyReport, FailureListIsCutToAScreenful) {
    std::vector<CopyFailure> failures;
    for (int i = 0; i < 23; ++i) failures.push_back({"f" + std::to_string(i), "why"});
    // The 23 failures are f0 to f22. The first 20 are listed, f19 being the last, and the rest is
    // given as a number: 23 - 20 = 3.
    const std::string text = FailureMessage(failures);
    EXPECT_NE(text.find("\nf19: why\nほか 3 件"), std::string::npos) << text;
    EXPECT_EQ(text.find("f20"), std::string::npos);
}

TEST_F(Update, NoUsableInstallationCopiesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no registry entry", [&] { fs::remove_all(dir / "registry"); }},
        {"empty Path", [&] { Register(""); }},
        {"Path is a file", [&] { Register(dir.Write("file", "x").string()); }},
        {"Path is missing", [&] { Register((dir / "gone").string()); }},
    };
    dir.Write("update/DATA/a.dat", "a");
    // The rounds share one registry folder: the first removes it, and each later one registers its
    // own Path over what the round before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(Run(), kExitNotInstalled);
        EXPECT_TRUE(SortedNames(game).empty());
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(Update, NoInstallationShowsTheInformationDialogAndEnds) {
    fs::remove_all(dir / "registry");
    QString caption, text;
    // Has to be set up before Run, which does not return while the box is open. The flag behind
    // answered tells afterwards whether the box appeared at all.
    auto answered = OnModal(QStringLiteral("NotInstalledBox"), [&](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        caption = box->windowTitle();
        text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(Run(UpdateOptions{}), kExitNotInstalled);
    EXPECT_TRUE(*answered);
    EXPECT_EQ(caption, QApplication::applicationName());
    EXPECT_EQ(text, QStringLiteral("最初に、SETUPを使ってアプリケーションのインストールを行ってください。"));
}

// Both folders exist and could be updated, so a file in one and nothing in the other shows which
// was chosen.
TEST_F(Update, GameFolderOnTheCommandLineOverridesTheRegistry) {
    dir.Write("update/DATA/a.dat", "a");
    fs::create_directories(dir / "Other Game");
    auto options = NonInteractive();
    options.Game = (dir / "Other Game").string();
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_EQ(ReadFile(dir / "Other Game/a.dat"), "a");
    EXPECT_TRUE(SortedNames(game).empty());
}

TEST_F(Update, CancelCopiesNothing) {
    dir.Write("update/DATA/a.dat", "a");
    UpdateOptions options;
    options.Log = &log;
    TFormMain form(options);
    // Posted before exec, so that the click happens inside the form's event loop. Cancelling
    // before the copy ends with the same exit code as a finished update.
    QTimer::singleShot(20, &form, [&] { QTest::mouseClick(form.btnCancel, Qt::LeftButton); });
    EXPECT_EQ(form.exec(), kExitDone);
    EXPECT_TRUE(SortedNames(game).empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Update, CopyCanOnlyBeStoppedAfterTheCurrentFile) {
    struct Case {
        const char* name;
        std::function<void(TFormMain&)> stop;
    };
    const Case cases[] = {
        {"stop button", [](TFormMain& f) { QTest::mouseClick(f.Info.btnStop, Qt::LeftButton); }},
        {"Escape in the progress window", [](TFormMain& f) { QTest::keyClick(&f.Info, Qt::Key_Escape); }},
        {"closing the dialog", [](TFormMain& f) { f.close(); }},
        {"Escape in the dialog", [](TFormMain& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    constexpr int kFiles = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(game);
        for (int i = 0; i < kFiles; ++i) {
            dir.Write("update/DATA/f" + std::to_string(i), "new");
            dir.Write("My Game/f" + std::to_string(i), "old");
        }
        boxes.clear();
        UpdateOptions options;
        options.Log = &log;
        options.EventIntervalMs = 0;  // the loop turns after every file, however fast
        TFormMain form(options);
        bool buttonsEnabled = true;
        // Runs between the files of the copy: the window loop turns after each.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (form.Info.pbCopyFiles->value() < 2) return;
            watch.stop();
            buttonsEnabled = form.btnOK->isEnabled() || form.btnCancel->isEnabled();
            c.stop(form);
        });
        QTimer::singleShot(20, &form, [&] {
            watch.start(0);
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(form.exec(), kExitNotComplete);
        EXPECT_FALSE(buttonsEnabled);
        const int copied = form.Report().Copied;
        EXPECT_GE(copied, 2);
        EXPECT_LT(copied, kFiles);
        int fresh = 0;
        for (int i = 0; i < kFiles; ++i) {
            const std::string content = ReadFile(game / ("f" + std::to_string(i)));
            EXPECT_TRUE(content == "old" || content == "new") << content;
            fresh += content == "new";
        }
        EXPECT_EQ(fresh, copied);
        EXPECT_EQ(SortedNames(game).size(), static_cast<std::size_t>(kFiles)) << "a temporary file was left";
        EXPECT_EQ(boxes, std::vector<Box>{Info("アップデートを中止しました。")});
        EXPECT_FALSE(fs::exists(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
    }
}

// exec is not called here: captions, sizes and flags must be right as soon as the form is built.
TEST_F(Update, WindowsHaveTheirCaptionsAndSizes) {
    TFormMain form(UpdateOptions{});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("アップデーター"));
    EXPECT_EQ(form.size(), QSize(480, 85));
    EXPECT_EQ(form.lblInstMsg->text(), QStringLiteral("これより、Orvendalのアップデートを行います。"));
    EXPECT_EQ(form.lblInstMsg->geometry(), QRect(45, 10, 389, 19));
    EXPECT_EQ(form.btnOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.btnOK->geometry(), QRect(161, 55, 75, 25));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(form.btnCancel->geometry(), QRect(252, 55, 75, 25));
    EXPECT_EQ(form.Info.windowTitle(), QStringLiteral("アップデート情報"));
    EXPECT_EQ(form.Info.size(), QSize(395, 90));
    EXPECT_EQ(form.Info.pbCopyFiles->geometry(), QRect(17, 45, 360, 16));
    EXPECT_FALSE(form.Info.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(form.Info.windowFlags() & Qt::WindowStaysOnTopHint);
}

// A medium written on another system may hold names with "\": each is one
// file of DATA and is read from that very file, never from the medium's
// folders; subfolders are not copied and nothing lands outside the game.
TEST_F(Update, UpdateNamesAreTakenLiterally) {
    dir.Write("update/DATA/..\\up.txt", "literal up");
    dir.Write("update/up.txt", "beside DATA");
    dir.Write("update/DATA/sub\\inner.txt", "literal inner");
    dir.Write("update/DATA/sub/inner.txt", "in the subfolder");
    dir.Write("update/SCN/..\\..\\far.txt", "literal far");
    const std::vector<std::string> around = SortedNames(dir.path());

    EXPECT_EQ(Run(), kExitDone);
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"..\\up.txt", "SCN", "sub\\inner.txt"}));
    EXPECT_EQ(ReadFile(game / "..\\up.txt"), "literal up");
    EXPECT_EQ(ReadFile(game / "sub\\inner.txt"), "literal inner");
    EXPECT_EQ(SortedNames(game / "SCN"), std::vector<std::string>{"..\\..\\far.txt"});
    EXPECT_EQ(ReadFile(game / "SCN/..\\..\\far.txt"), "literal far");
    EXPECT_EQ(SortedNames(dir.path()), around);
    EXPECT_EQ(ReadFile(media / "up.txt"), "beside DATA");
}

// A link in the game folder that a file of the update replaces is replaced
// itself; what it points to, outside the game, is left alone.
TEST_F(Update, LinkInTheGameIsReplacedNotWrittenThrough) {
    const fs::path outside = dir.Write("outside.txt", "not the game's");
    fs::create_symlink(outside, game / "a.dat");
    dir.Write("update/DATA/A.DAT", "new");
    EXPECT_EQ(Run(), kExitDone);
    EXPECT_FALSE(fs::is_symlink(game / "a.dat"));
    EXPECT_EQ(ReadFile(game / "a.dat"), "new");
    EXPECT_EQ(ReadFile(outside), "not the game's");
}

// What a killed copy left (its scratch files, in the game folder and in
// SCN) goes with the next run; lookalikes that are not Wendrup's stay.
TEST_F(Update, ScratchFilesOfAKilledCopyAreRemovedByTheNextRun) {
    dir.Write("My Game/.f055.dat.wendrup-aB3xY9", "half a file");
    dir.Write("My Game/scn/.opn.gcs.wendrup-000000", "half a script");
    const std::vector<std::string> kept = {".f055.dat.aB3xY9", ".wendrup-aB3xY9", "f055.dat.wendrup-aB3xY9",
                                           ".f055.dat.wendrup-aB3x"};
    for (const std::string& name : kept) dir.Write("My Game/" + name, "someone's");
    fs::create_directories(game / ".saves.wendrup-aB3xY9");  // a folder, never a scratch file
    dir.Write("update/DATA/a.dat", "a");

    EXPECT_EQ(Run(), kExitDone);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".saves.wendrup-aB3xY9", "a.dat", "scn"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedNames(game), expected);
    EXPECT_TRUE(SortedNames(game / "scn").empty());
}

// Neither DATA nor SCN to copy from (a disc not mounted, a wrong --from): a
// failure, said in the box, with nothing copied or made.
TEST_F(Update, MissingUpdateIsAFailureThatChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"neither folder",
         [&] {
             fs::remove_all(media);
             fs::create_directories(media);
         }},
        {"no medium at all", [&] { fs::remove_all(media); }},
        {"files where the folders should be",
         [&] {
             fs::remove_all(media);
             dir.Write("update/DATA", "x");
             dir.Write("update/SCN", "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        boxes.clear();
        log.str("");
        EXPECT_EQ(Run(), kExitNoUpdate);
        EXPECT_TRUE(SortedNames(game).empty());
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(fs::exists(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, vr::MessageKind::Error);
        EXPECT_EQ(boxes[0].utf8.rfind(
                      "アップデートのデータが見つかりませんでした。\n\n" + (media / "DATA").string() + ": ", 0),
                  0u)
            << boxes[0].utf8;
        EXPECT_NE(boxes[0].utf8.find("\n" + (media / "SCN").string() + ": "), std::string::npos) << boxes[0].utf8;
        EXPECT_EQ(log.str(), "update failed: no update in " + media.string() + "\n");
    }
}

// Only one of the two: the other is simply not part of this update, and no
// empty folder is made for it.
TEST_F(Update, UpdateWithOnlyDataMakesNoScnFolder) {
    fs::remove_all(media / "SCN");
    dir.Write("update/DATA/a.dat", "a");
    EXPECT_EQ(Run(), kExitDone);
    EXPECT_EQ(SortedNames(game), std::vector<std::string>{"a.dat"});
}

TEST_F(Update, FolderOfTheUpdateThatCannotBeReadFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any folder";
    dir.Write("update/DATA/a.dat", "a");
    dir.Write("update/SCN/opn.gcs", "s");
    fs::permissions(media / "SCN", fs::perms::none);
    EXPECT_EQ(Run(), kExitNotComplete);
    fs::permissions(media / "SCN", fs::perms::owner_all);
    EXPECT_EQ(ReadFile(game / "a.dat"), "a");
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_EQ(report.Failures[0].File, (media / "SCN").string());
    EXPECT_EQ(report.Failures[0].Reason, std::make_error_code(std::errc::permission_denied).message());
}

// A FIFO would make a reading copy wait for a writer for good; a socket
// cannot be read at all. Both are passed over and said so.
TEST_F(Update, SpecialFilesAreSkippedAndReported) {
    dir.Write("update/DATA/a.dat", "a");
    ASSERT_EQ(::mkfifo((media / "DATA/pipe").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (media / "SCN/sock").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(sock);

    EXPECT_EQ(Run(), kExitDone);
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"SCN", "a.dat"}));
    EXPECT_TRUE(SortedNames(game / "SCN").empty());
    EXPECT_EQ(report.Skipped, (std::vector<std::string>{(media / "DATA/pipe").string(), socketPath}));
    const std::string out = log.str();
    EXPECT_NE(out.find("skipped " + (media / "DATA/pipe").string() + ": not a regular file\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("update complete: 1 copied, 0 failed, 2 skipped\n"), std::string::npos) << out;
    EXPECT_EQ(boxes, std::vector<Box>{Info(("アップデートが完了しました。\n\n"
                                            "次のファイルは通常のファイルではないため、コピーしませんでした。\n\n" +
                                            (media / "DATA/pipe").string() + "\n" + socketPath)
                                               .c_str())});
}

namespace {

// A log that notes what it held each time it was flushed.
class FlushRecorder : public std::stringbuf {
public:
    std::vector<std::string> flushed;

protected:
    int sync() override {
        flushed.push_back(str());
        return 0;
    }
};

}  // namespace

TEST_F(Update, EveryLogLineIsFlushedAsItIsWritten) {
    for (int i = 0; i < 3; ++i) dir.Write("update/DATA/f" + std::to_string(i), "x");
    FlushRecorder buffer;
    std::ostream out(&buffer);
    auto options = NonInteractive();
    options.Log = &out;
    TFormMain logged(options);
    EXPECT_EQ(logged.exec(), kExitDone);
    const std::string text = buffer.str();
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(lines, 4u) << text;
    // Flushed at the end of each line: every flush saw whole lines, each a new one.
    ASSERT_EQ(buffer.flushed.size(), lines);
    for (std::size_t i = 0; i < lines; ++i) {
        EXPECT_EQ(std::count(buffer.flushed[i].begin(), buffer.flushed[i].end(), '\n'), static_cast<long>(i + 1));
        EXPECT_TRUE(buffer.flushed[i].ends_with("\n"));
    }
}

namespace {

// A tick clock that moves on by `step` ms each time it is read.
class SteppingClock final : public vr::TickClock {
public:
    explicit SteppingClock(std::uint32_t step) : step_(step) {}
    std::uint32_t Now() override { return now_ += step_; }
    void Sleep(std::uint32_t ms) override { now_ += ms; }
    std::int64_t WallSeconds() override { return 0; }

private:
    std::uint32_t step_;
    std::uint32_t now_ = 0;
};

}  // namespace

// The window loop turns by time, not per file: many small files copied in
// one interval never stop to repaint, a slow copy repaints as it goes.
TEST_F(Update, WindowLoopTurnsByTimeNotPerFile) {
    constexpr int kFiles = 20;
    for (int i = 0; i < kFiles; ++i) dir.Write("update/DATA/f" + std::to_string(i), "x");
    struct Case {
        const char* name;
        std::uint32_t msPerRead;  // how far the clock moves between two reads
        int minTurns;
        int maxTurns;
    };
    const Case cases[] = {
        {"all within one interval", 0, 0, 0},
        {"each file takes longer than an interval", kEventIntervalMs, kFiles - 2, kFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(game);
        fs::create_directories(game);
        SteppingClock clock(c.msPerRead);
        vr::InstallClock(&clock);
        TFormMain form(NonInteractive());
        int turns = 0;  // window-loop turns between the first and the last file
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const int at = form.Info.pbCopyFiles->value();
            if (form.Info.isVisible() && at > 0 && at < kFiles) ++turns;
        });
        watch.start(0);
        EXPECT_EQ(form.exec(), kExitDone);
        vr::InstallClock(nullptr);
        EXPECT_GE(turns, c.minTurns);
        EXPECT_LE(turns, c.maxTurns);
        EXPECT_EQ(form.Report().Copied, kFiles);
    }
}
