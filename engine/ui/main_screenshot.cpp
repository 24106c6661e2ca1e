// F12 and the tools menu: the picture on screen saved as a PNG, and a note
// of where in the window's title.

#include "common/platform/clock.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/screenshot.h"

#include <QGuiApplication>
#include <QTimer>

namespace vr::ui {

namespace {

constexpr int kStatusMs = 4000;  // how long the title shows a note

}  // namespace

void TFormMain::mnuScreenshotClick() {
    const ScreenshotResult result =
        SaveScreenshot(View().Frame(), ScreenshotFolder(Script.GameConfig.AppName), Clock().WallSeconds());
    if (result.File.empty()) {
        ShowStatus(QString::fromUtf8("スクリーンショットを保存できません：") + QString::fromStdString(result.Error));
        if (Script.Observer) Script.Observer->ScreenshotFailed(result.Error);
        return;
    }
    ShowStatus(QString::fromUtf8("スクリーンショット：") + QString::fromStdString(result.File.string()));
    if (Script.Observer) Script.Observer->ScreenshotSaved(result.File.string());
}

void TFormMain::ShowStatus(const QString& text) {
    if (!statusTimer_) {
        statusTimer_ = new QTimer(this);
        statusTimer_->setSingleShot(true);
        connect(statusTimer_, &QTimer::timeout, this, [this] {
            // Unless the game renamed the window meanwhile.
            if (windowTitle() == statusTitle_) setWindowTitle(QGuiApplication::applicationDisplayName());
            statusTitle_.clear();
        });
    }
    // The window system shows the title followed by the game's name (Qt's
    // application display name), so the note alone is the title.
    statusTitle_ = text;
    setWindowTitle(statusTitle_);
    statusTimer_->start(kStatusMs);
}

}  // namespace vr::ui
