#pragma once
// Wendrup's dialog: finds the installed player, and on OK copies the
// update's data and scenario files into it, writes the read-me shortcut,
// opens the read-me and reports the outcome. The dialog's result is the
// program's exit status (exit_codes.h).

#include "common/system/TVrSystem.h"
#include "updater/TFormInfo.h"
#include "updater/copy_report.h"
#include "updater/update_source.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

class QLabel;
class QPushButton;

namespace vr::updater {

// How often the window loop turns while files are copied: often enough for
// a moving progress bar and a stop button that answers, seldom enough that
// thousands of small files are not slowed down by it.
inline constexpr std::uint32_t kEventIntervalMs = 40;

struct UpdateOptions {
    std::optional<std::string> Game;                   // the installation, instead of the registry entry
    bool NonInteractive = false;                       // answer OK at once; no modal dialog of its own
    std::ostream* Log = nullptr;                       // one line per file and the outcome, each flushed, when set
    std::uint32_t EventIntervalMs = kEventIntervalMs;  // 0: after every file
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
    void CopyFolder(const char* message, const UpdateSource& source, const std::filesystem::path& destination);
    void PumpEvents(bool now);
    void ShowNoUpdate(const UpdateSource& updateData, const UpdateSource& scenario);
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
    std::filesystem::path GameFolder_;  // FAppPath as found: absolute, native
    std::uint32_t LastEvents_ = 0;      // when the window loop last turned (tick clock)
    bool Shown_ = false;
    bool Copying_ = false;
    CopyReport Report_;
};

}  // namespace vr::updater
