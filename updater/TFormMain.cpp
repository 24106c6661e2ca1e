// The dialog itself: its controls, showing, the two buttons, closing and
// the outcome.

#include "updater/TFormMain.h"

#include "common/platform/case_free_names.h"
#include "common/platform/sjis.h"
#include "updater/exit_codes.h"
#include "updater/updater_texts.h"
#include "updater/window_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <iostream>

namespace vr::updater {

namespace {

constexpr QSize kClientSize{480, 85};
constexpr QRect kMessageRect{45, 10, 389, 19};
constexpr int kMessageFontHeight = 19;
constexpr QRect kOkRect{161, 55, 75, 25};
constexpr QRect kCancelRect{252, 55, 75, 25};

}  // namespace

// Info is a member and also a Qt child of this dialog. Members are destroyed before the QDialog
// base deletes its children, so Info has left the child list by then and is not deleted twice.
TFormMain::TFormMain(UpdateOptions options, QWidget* parent)
    : QDialog(parent), Info(this), Options_(std::move(options)) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromUtf8(kDialogCaption));
    setWindowIcon(QApplication::windowIcon());
    setFixedSize(kClientSize);
    lblInstMsg = MakeLabel(this, QStringLiteral("lblInstMsg"), kMessageRect, kMessageFontHeight, kInstallMessage);
    btnOK = MakeButton(this, QStringLiteral("btnOK"), kOkRect, kOkCaption);
    btnCancel = MakeButton(this, QStringLiteral("btnCancel"), kCancelRect, kCancelCaption);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TFormMain::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFormMain::btnCancelClick);
    CenterOnScreen(this);
}

void TFormMain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get more than one show event; Shown_ lets FormShow be scheduled for the first
    // one only.
    if (Shown_) return;
    Shown_ = true;
    // After the dialog is on screen, so the information box has it behind.
    QTimer::singleShot(0, this, &TFormMain::FormShow);
}

void TFormMain::FormShow() {
    QApplication::beep();
    if (!FindInstallPath()) {
        ShowNotInstalled();
        // The result is the program's exit status, so each way out passes its own code to done.
        done(kExitNotInstalled);
        return;
    }
    SetupPaths();
    // click runs btnOKClick before it returns, so the whole copy and its outcome happen inside
    // this call. It has to stay after SetupPaths.
    if (Options_.NonInteractive) btnOK->click();
}

void TFormMain::ShowNotInstalled() {
    // An unattended run has nobody to close a modal box, so the message goes to the error stream
    // instead.
    if (Options_.NonInteractive) {
        std::cerr << kNotInstalled << '\n';
        return;
    }
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), QString::fromUtf8(kNotInstalled),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("NotInstalledBox"));
    box.exec();
}

void TFormMain::btnCancelClick() { done(kExitDone); }

void TFormMain::btnOKClick() {
    if (Copying_) return;
    // No second copy over the first, and no way out but the stop button.
    Copying_ = true;
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    Report_ = CopyReport();
    // What a killed run left behind goes first; the lock says no other
    // Wendrup is copying now.
    const auto scenarioFolder = [this] { return CaseFreeNames(GameFolder_).Find(kScenarioName); };
    RemoveScratchFiles(GameFolder_, kScratchTag);
    if (const auto scn = scenarioFolder()) RemoveScratchFiles(GameFolder_ / *scn, kScratchTag);

    const UpdateSource updateData = ReadUpdateSource(FSrcPath, kDataName);
    const UpdateSource scenario = ReadUpdateSource(FSrcPath, kScenarioName);
    if (!updateData.Readable() && !scenario.Readable()) {
        Copying_ = false;
        ShowNoUpdate(updateData, scenario);
        return;
    }
    // A folder of the update that is there but cannot be read fails as its
    // files would; a missing one is only not part of this update.
    for (const UpdateSource* source : {&updateData, &scenario}) {
        if (source->Folder && source->Error)
            Report_.Failures.push_back({source->Shown.native(), source->Error.message()});
    }
    Info.ClearStop();
    Info.show();
    if (updateData.Readable()) CopyFolder(kCopyingData, updateData, GameFolder_);
    if (scenario.Readable() && !Info.StopRequested()) {
        CopyFolder(kCopyingScenario, scenario, GameFolder_ / scenarioFolder().value_or(kScenarioName));
    }
    Report_.Stopped = Info.StopRequested();
    if (!Report_.Stopped) MakeReadMeShortcut();
    Info.hide();
    Copying_ = false;
    ShowOutcome();
}

void TFormMain::ShowOutcome() {
    if (!Report_.Failures.empty()) FSystem.ShowErrorMsg(sjis::FromUtf8(FailureMessage(Report_.Failures)).c_str());
    if (Report_.Stopped) FSystem.ShowInfoMsg(sjis::FromUtf8(kStopped).c_str());
    if (Report_.Complete()) {
        std::string text = kUpdated;
        if (!Report_.Skipped.empty()) text += "\n\n" + SkippedMessage(Report_.Skipped);
        FSystem.ShowInfoMsg(sjis::FromUtf8(text).c_str());
    }
    Print(std::string(Report_.Complete() ? "update complete: " : "update not complete: ") +
          std::to_string(Report_.Copied) + " copied, " + std::to_string(Report_.Failures.size()) + " failed" +
          (Report_.Skipped.empty() ? "" : ", " + std::to_string(Report_.Skipped.size()) + " skipped") +
          (Report_.Stopped ? ", stopped" : ""));
    done(Report_.Complete() ? kExitDone : kExitNotComplete);
}

void TFormMain::ShowNoUpdate(const UpdateSource& updateData, const UpdateSource& scenario) {
    std::string text = std::string(kNoUpdate) + "\n";
    for (const UpdateSource* source : {&updateData, &scenario})
        text += "\n" + source->Shown.native() + ": " + source->Error.message();
    // Said where a script sees it too; with --yes the box itself goes there.
    if (!Options_.NonInteractive) std::cerr << "wendrup: " << text << '\n';
    FSystem.ShowErrorMsg(sjis::FromUtf8(text).c_str());
    Print("update failed: no update in " + FSrcPath);
    done(kExitNoUpdate);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (Copying_) {
        // If a stop was already asked for, the button is disabled and this click does nothing.
        // Ignoring the event keeps the dialog open until the copy has ended.
        Info.btnStop->click();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormMain::reject() {
    if (Copying_) {
        Info.btnStop->click();
        return;
    }
    // Sets the result to QDialog::Rejected, which is 0, the status the help text lists as done.
    QDialog::reject();
}

void TFormMain::Print(const std::string& line) const {
    // Line by line, so that what was copied before a kill is on record.
    if (Options_.Log) *Options_.Log << line << '\n' << std::flush;
}

}  // namespace vr::updater
