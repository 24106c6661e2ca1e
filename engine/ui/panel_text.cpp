/*
 * Passes the panel's drawing and hit test on to the script object, and finds a line's centre from
 * the rectangle kept for its record.
 */
#include "engine/ui/panel_text.h"

#include "engine/script/TVrScript.h"

namespace vr::ui {

std::int32_t DrawPanelText(TVrScript& script, std::int32_t first, std::int32_t highlighted, std::int32_t& panelTop,
                           const StringList& lines, Presenter* canvas, const QImage& back, const QImage& frame) {
    return script.DrawCharacterScript(first, highlighted, panelTop, lines, canvas, back, frame);
}

bool PanelTextHit(const TVrScript& script, std::int32_t record, QPoint point) {
    return script.CheckDrawTextRect(record, point);
}

bool PanelTextCentre(const TVrScript& script, std::int32_t record, QPoint& centre) {
    Rect rect;
    // An empty or inverted rectangle counts as no line and leaves centre untouched; Left 10 and
    // Right 110 give x 60.
    if (!script.Sprite.GetDrawTextRect(record, rect) || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return false;
    centre = QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    return true;
}

}  // namespace vr::ui
