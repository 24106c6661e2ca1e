#pragma once
// The progress window shown while the update copies: a message and a bar,
// no close button, always on top. Its stop button ends the copy after the
// file being copied.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vr::updater {

class TFormInfo : public QDialog {
public:
    explicit TFormInfo(QWidget* parent = nullptr);

    // Position 0 of `count` steps.
    void InitProgress(int count);
    // Shows `utf8` at once.
    void SetCopyMessage(const char* utf8);
    // One step on, never past the end. The bar shows the position at the
    // next ShowProgress: it repaints at once whenever its drawing changes,
    // which for thousands of small files cost more than copying them.
    void StepProgress();
    void ShowProgress();

    bool StopRequested() const { return stopRequested_; }
    void ClearStop();

    QLabel* lblCopyMsg;
    QProgressBar* pbCopyFiles;
    QPushButton* btnStop;

protected:
    void reject() override;  // Escape asks to stop; it does not close the window

private:
    void RequestStop();

    bool stopRequested_ = false;
    int position_ = 0;
};

}  // namespace vr::updater
