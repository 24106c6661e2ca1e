#pragma once
// TVrSystem's message boxes as real QMessageBox dialogs. Qt Widgets: built
// as a library of its own (vr_message_box_qt), which the programs link, so
// that vr_system stays free of widgets.

#include "common/system/message_box.h"

#include <string>

namespace vr {

// Beeps, shows a modal box of `kind` over the active window and returns true
// when the user chose Yes. Error, information and warning boxes have one
// Yes button; a confirmation has Yes and No, and closing it counts as No.
bool ShowQtMessageBox(MessageKind kind, const std::string& sjisText);

// Makes ShowQtMessageBox the shower of every TVrSystem (needs a QApplication).
void InstallQtMessageBoxes();

}  // namespace vr
