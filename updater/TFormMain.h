#pragma once
// Wendrup's dialog: finds the installed player, and on OK copies the
// update's data and scenario files into it, writes the read-me shortcut,
// opens the read-me and reports the outcome. The dialog's result is the
// program's exit status (exit_codes.h).

#include "common/system/TVrSystem.h"
#include "updater/TFormInfo.h"
#include "updater/copy_report.h"

#include <QDialog>

#include <optional>
#include <ostream>
#include <string>

class QLabel;
class QPushButton;

namespace vr::updater {

struct UpdateOptions {
    std::optional<std::string> Game;  // the installation, instead of the registry entry
    bool NonInteractive = false;      // answer OK at once; no modal dialog of its own
    std::ostream* Log = nullptr;      // one line per file and the outcome, when set
};

class TFormMain : public QDialog {
public:
    explicit TFormMain(UpdateOptions options, QWidget* parent = nullptr);

    QLabel* lblInstMsg;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    TFormInfo Info;

    const std::string& AppPath() const { return FAppPath; }
    const CopyReport& Report() const { return Report_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormShow();
    bool FindInstallPath();
    void SetupPaths();
    void CopyFolder(const char* message, const std::string& source, const std::string& destination);
    void MakeReadMeShortcut();
    void ShowNotInstalled();
    void ShowOutcome();
    void Print(const std::string& line) const;

    void btnOKClick();
    void btnCancelClick();

    UpdateOptions Options_;
    TVrSystem FSystem;
    std::string FAppPath;
    std::string FSrcPath;
    std::string FScnPath;
    bool Shown_ = false;
    bool Copying_ = false;
    CopyReport Report_;
};

}  // namespace vr::updater
