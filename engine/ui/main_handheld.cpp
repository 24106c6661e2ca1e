// Handheld mode: on a handheld's display (handheld_display.h) the window
// takes the whole screen with the picture fitted and smoothed, as large as
// the screen allows with its aspect kept; a setting of the player's own
// (the tools menu's "携帯機では全画面") turns it off.

#include "engine/ui/TFormMain.h"
#include "engine/ui/own_settings.h"

#include <QAction>

namespace vr::ui {

namespace {

constexpr const char* kHandheldValue = "HandheldMode";

}  // namespace

void TFormMain::LoadHandheldSetting() {
    handheldOn_ = ReadOwnInt(kOwnSettingsKey, kHandheldValue).value_or(1) != 0;
    SetMenuChecked("Handheld", handheldOn_);
}

void TFormMain::SaveHandheldSetting() { WriteOwnInt(kOwnSettingsKey, kHandheldValue, handheldOn_ ? 1 : 0); }

void TFormMain::ApplyHandheld() {
    const bool wanted = options_.Handheld && handheldOn_;
    if (wanted == handheldShown_) return;
    if (wanted) {
        if (!fullScreen_) mnuDisplayFullScreenClick();
        handheldShown_ = fullScreen_;
        View().SetSmooth(true);
        return;
    }
    handheldShown_ = false;
    if (fullScreen_) mnuDisplayFullScreenClick();
    View().SetSmooth(smoothScaling_);
}

void TFormMain::mnuHandheldClick() {
    handheldOn_ = !handheldOn_;
    SetMenuChecked("Handheld", handheldOn_);
    // Kept at once: it is the player's, for every game.
    SaveHandheldSetting();
    ApplyHandheld();
}

}  // namespace vr::ui
