// The dialog itself: its controls, showing, the two buttons, closing and
// the outcome.

#include "updater/TFormMain.h"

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
    // Has to come before the first CopyFolder, since a request left from before would skip the
    // scenario files and mark the copy as stopped.
    Info.ClearStop();
    Info.show();
    CopyFolder(kCopyingData, FSrcPath + kDataFolder, FAppPath);
    if (!Info.StopRequested()) CopyFolder(kCopyingScenario, FSrcPath + kScenarioFolder, FScnPath);
    // Read once after both folders, so a stop asked for during the last file still counts. A
    // stopped copy gets no read-me shortcut, while one with failed files does.
    Report_.Stopped = Info.StopRequested();
    if (!Report_.Stopped) MakeReadMeShortcut();
    Info.hide();
    // Lowered before the outcome is shown, so that closing the dialog works normally again.
    Copying_ = false;
    ShowOutcome();
}

void TFormMain::ShowOutcome() {
    // Failures and a stop can both be reported, one box after the other. The texts are UTF-8 and
    // are converted to Shift_JIS for FSystem.
    if (!Report_.Failures.empty()) FSystem.ShowErrorMsg(sjis::FromUtf8(FailureMessage(Report_.Failures)).c_str());
    if (Report_.Stopped) FSystem.ShowInfoMsg(sjis::FromUtf8(kStopped).c_str());
    if (Report_.Complete()) FSystem.ShowInfoMsg(sjis::FromUtf8(kUpdated).c_str());
    // Gives, for example, "update not complete: 12 copied, 1 failed, stopped".
    Print(std::string(Report_.Complete() ? "update complete: " : "update not complete: ") +
          std::to_string(Report_.Copied) + " copied, " + std::to_string(Report_.Failures.size()) + " failed" +
          (Report_.Stopped ? ", stopped" : ""));
    done(Report_.Complete() ? kExitDone : kExitNotComplete);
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
    if (Options_.Log) *Options_.Log << line << '\n';
}

}  // namespace vr::updater
