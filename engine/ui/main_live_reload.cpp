// Live reload for authors: the watch of the game's scripts and SYSCFG, and
// the playing script read again when it changes.

#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "engine/ui/script_watch.h"

#include <QApplication>
#include <QTimer>

#include <system_error>

namespace fs = std::filesystem;

namespace vr::ui {

namespace {

constexpr const char* kReloaded = "再読み込み";
constexpr const char* kConfigChanged = "SYSCFG changed: restart to apply";
// How often a reload held back by a dialog or a running tick is tried again.
constexpr int kRetryMs = 200;

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

// `file` as messages show it: from the game folder when inside it.
std::string ShownPath(const fs::path& file, const fs::path& game) {
    const fs::path relative = file.lexically_relative(game);
    const bool inside = !game.empty() && !relative.empty() && *relative.begin() != "..";
    return (inside ? relative : file).string();
}

}  // namespace

void TFormMain::SetWatchingScripts(bool on) {
    if (on && !scriptWatch_) {
        // The folders as play finds them: the game folder and the script
        // folder chosen at start-up (beside the game, remembered, on a disc).
        const fs::path game = Paths().Resolve(System.GetPathName()).value_or(fs::path());
        const fs::path scripts =
            Script.GameConfig.ScriptPath.empty() ? game : Paths().Resolve(Script.GameConfig.ScriptPath).value_or(game);
        scriptWatch_ = new ScriptWatch(this, game, scripts, [this](const fs::path& file, ScriptWatch::Kind kind) {
            WatchedFileChanged(file, kind == ScriptWatch::Kind::kConfig);
        });
    } else if (!on && scriptWatch_) {
        delete scriptWatch_;
        scriptWatch_ = nullptr;
        reloadPending_ = false;
    }
    SetMenuChecked("WatchScripts", on);
}

void TFormMain::WatchedFileChanged(const fs::path& file, bool config) {
    if (config) {
        Report(kConfigChanged);
        ShowStatus(QString::fromUtf8(kConfigChanged));
        return;
    }
    if (options_.ScriptChanged) options_.ScriptChanged(file);
    if (!SameFile(file, Script.ScriptFile)) return;  // read when play loads it
    reloadPending_ = true;
    ReloadWhenFree();
}

void TFormMain::ReloadWhenFree() {
    if (!reloadPending_ || !scriptWatch_ || Closing) return;
    // A tick that runs (a transition, a wave played with "wait") or a dialog
    // that holds play (the save/load dialog, a message box) is left to end
    // first; the choice window is part of play and goes with the old text.
    QWidget* modal = QApplication::activeModalWidget();
    const bool held = Script.Busy || !shown_ || (modal != nullptr && modal != sysSelect_);
    if (held) {
        if (!reloadRetry_) {
            reloadRetry_ = new QTimer(this);
            reloadRetry_->setSingleShot(true);
            reloadRetry_->setInterval(kRetryMs);
            connect(reloadRetry_, &QTimer::timeout, this, [this] { ReloadWhenFree(); });
        }
        reloadRetry_->start();
        return;
    }
    reloadPending_ = false;
    ReloadPlayingScript();
}

void TFormMain::ReloadPlayingScript() {
    const fs::path file = Script.ScriptFile;
    const ScriptReload reload = Script.ReloadScript();
    const std::string section = sjis::ToUtf8(reload.Section);
    const std::string shown = ShownPath(file, Paths().Resolve(System.GetPathName()).value_or(fs::path()));
    if (reload.SectionMissing) {
        Report(shown + ": section \"" + section + "\" is no longer there: play stays where it is");
        ShowStatus(QString::fromUtf8("再読み込みできません：セクション「") + QString::fromStdString(section) +
                   QString::fromUtf8("」がありません"));
        return;
    }
    if (!reload.Loaded) {
        Report("cannot read " + shown + " again: play stays where it is");
        return;
    }
    if (reload.Rerun) {
        // The message, choices and voice on screen belong to the old run;
        // the picture and the music stay, and the section puts up its own.
        if (BacklogShown()) CloseBacklog();
        if (Skipping) SetSkipMode(false);
        if (sysSelect_ && sysSelect_->isVisible()) sysSelect_->done(0);
        StopVoice();
        ClearChoices();
        MsgWindow.HideMsgText();
        RefreshScreen();
        // A section that was missing stopped the loop; the new text may have it.
        if (LastTickCode == kTickNoSection && !gameLoop_->Enabled()) {
            LastTickCode = kTickNormal;
            gameLoop_->SetEnabled(true);
        }
    }
    Report(shown + " reloaded" + (reload.Rerun ? ": section \"" + section + "\" runs again" : std::string()));
    ShowStatus(QString::fromUtf8(kReloaded));
}

}  // namespace vr::ui
