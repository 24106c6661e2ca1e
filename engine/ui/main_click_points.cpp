// What the main window shows while click points are armed: the name of the
// point under the mouse in the message window, and the hand pointer where a
// press would be taken.

#include "engine/ui/TFormMain.h"
#include "engine/ui/screen_view.h"

namespace vr::ui {

// Works out afresh for each position which pointer and name to show. A rectangle point supplies
// both, while a point of the image changes the pointer alone, so the name is hidden there.
void TFormMain::HoverClickPoints(QPoint pos) {
    std::string name;
    const bool overRect = Script.CheckMouseMoveClickPoint(pos.x(), pos.y(), name);
    const bool overImage =
        Script.ClickPoints.ClickPointMode == kClickPointsImage && Script.ClickPointImageColour(pos.x(), pos.y()) != -1;
    view_->setCursor((overRect || overImage) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (overRect && translation_) {
        bool cut = false;
        const ShownLines fitted = FitPointName(Shown(name), QString::fromStdString(translation_->Language()), cut);
        MsgWindow.ShowPointText(fitted.Lines.value(0), WindowFonts(fitted).front());
    } else if (overRect) {
        MsgWindow.ShowPointName(name);
    } else {
        MsgWindow.HidePointName();
        // An empty name tells ShowHoveredName that the mouse has left the point.
        name.clear();
    }
    ShowHoveredName(name);
}

// Reports a name to the observer only when it differs from the last, so moving about within one
// point reports it once. The comparison uses the untranslated name.
void TFormMain::ShowHoveredName(const std::string& name) {
    if (name == ShownPointName) return;
    ShownPointName = name;
    if (!Script.Observer) return;
    if (translation_) {
        Script.Observer->PointNameTranslated(name, name.empty() ? std::string() : Shown(name).toStdString());
    } else {
        Script.Observer->PointHovered(name);
    }
}

// Compares the script's state with the one last seen and acts on a change alone, so repeated calls
// are harmless.
void TFormMain::FollowClickPoints() {
    const bool armed = Script.ClickPoints.ClickSensitive && Script.ClickPoints.ClickPointMode != kClickPointsNone;
    if (armed == PointsArmed) return;
    PointsArmed = armed;
    if (armed) {
        if (Script.Observer) {
            Script.Observer->PointsArmed(Script.ClickPoints.ClickPointMode == kClickPointsImage,
                                         Script.ClickPoints.ClickPointChain.size());
        }
        PadPointsChanged(true);
        return;
    }
    PadPointsChanged(false);
    if (Script.Observer) Script.Observer->PointsDisarmed();
    // The mouse may be resting on a point when they are disarmed, so pointer and name are reset
    // here without waiting for it to move.
    view_->setCursor(Qt::ArrowCursor);
    if (!ShownPointName.empty()) {
        MsgWindow.HidePointName();
        ShowHoveredName("");
    }
}

}  // namespace vr::ui
