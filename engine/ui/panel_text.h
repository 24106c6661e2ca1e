#pragma once
// The main window's use of the interpreter's text drawing: dialogue and
// choices drawn into the message panel over the bottom of the screen, the
// hit test of a drawn line.

#include "common/platform/string_list.h"

#include <QImage>
#include <QPoint>

#include <cstdint>

namespace vr {
class Presenter;
class TVrScript;
}  // namespace vr

namespace vr::ui {

// Text attribute records of the panel: the speaker and message lines from
// kMessageRecord, the choices from kChoiceRecord.
inline constexpr std::int32_t kMessageRecord = 0;
inline constexpr std::int32_t kChoiceRecord = 5;

// Draws `lines` (line 0 the speaker) with the records from `first` on over
// the panel picture `frame` at the bottom of `back`, onto the canvas. Sets
// `panelTop` to the panel's top edge; gives the lines drawn after line 0.
std::int32_t DrawPanelText(TVrScript& script, std::int32_t first, std::int32_t highlighted, std::int32_t& panelTop,
                           const StringList& lines, Presenter* canvas, const QImage& back, const QImage& frame);

// True when `point` (game pixels) lies on the line last drawn with `record`.
bool PanelTextHit(const TVrScript& script, std::int32_t record, QPoint point);

// The middle of the line last drawn with `record`; false when it has none.
bool PanelTextCentre(const TVrScript& script, std::int32_t record, QPoint& centre);

}  // namespace vr::ui
