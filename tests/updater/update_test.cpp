#include "tests/ui/modal.h"
#include "tests/updater/update_fixture.h"
#include "updater/exit_codes.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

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
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"ReadMe2.txt", "SCN", "a.dat", "b.dat"}));
    EXPECT_EQ(ReadFile(game / "b.dat"), "new b");
    EXPECT_EQ(ReadFile(game / "SCN/opn.gcs"), "script");
    EXPECT_EQ(report.Copied, 4);
    EXPECT_EQ(boxes, std::vector<Box>{Info(kUpdatedText)});
    // The installation folder's name has a space; the viewer gets the whole path.
    EXPECT_EQ(opened, std::vector<fs::path>{game / "ReadMe2.txt"});
    EXPECT_TRUE(fs::exists(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
    const std::string out = log.str();
    EXPECT_NE(out.find("copied " + (game / "SCN/opn.gcs").string() + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("update complete: 4 copied, 0 failed\n"), std::string::npos) << out;
}

TEST_F(Update, ProgressIsLeftAsTheLastFolderWithFilesLeftIt) {
    struct Case {
        int dataFiles;
        int scnFiles;
        QString label;
        int value;
        int maximum;
    };
    const Case cases[] = {
        {3, 0, "アップデートデータをコピー中...", 3, 3},
        {0, 2, "シナリオデータをコピー中...", 2, 2},
        {0, 0, "変更されたファイルをコピーしています...", 0, 100},  // empty folders change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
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
    EXPECT_EQ(SortedNames(game / "scn"), std::vector<std::string>{"opn.gcs"});
    EXPECT_EQ(ReadFile(game / "scn/opn.gcs"), "new");
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"logo.png", "scn"}));
    EXPECT_EQ(ReadFile(game / "logo.png"), "new logo");
}

TEST_F(Update, MissingStartMenuFolderIsReportedAndTheUpdateStillCompletes) {
    fs::remove_all(dir / "xdg/applications/Orvendal");
    dir.Write("update/DATA/ReadMe2.txt", "read me");
    EXPECT_EQ(Run(), kExitDone);
    EXPECT_EQ(boxes, (std::vector<Box>{Error("ショートカットを作成できませんでした"), Info(kUpdatedText)}));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(dir / "xdg/applications/Orvendal"));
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
    EXPECT_EQ(boxes, std::vector<Box>{Error(("次のファイルをコピーできませんでした。\n\nb.dat: " + reason).c_str())});
    // The read-me shortcut is still written; only the completion message is not shown.
    EXPECT_TRUE(fs::exists(dir / "xdg/applications/Orvendal/ReadMe2.desktop"));
    const std::string out = log.str();
    EXPECT_NE(out.find("failed " + (game / "b.dat").string() + ": " + reason + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("update not complete: 2 copied, 1 failed\n"), std::string::npos) << out;
}

TEST(CopyReport, FailureListIsCutToAScreenful) {
    std::vector<CopyFailure> failures;
    for (int i = 0; i < 23; ++i) failures.push_back({"f" + std::to_string(i), "why"});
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
