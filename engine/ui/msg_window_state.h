#pragma once
// What the main window needs of the separate message window: whether its
// text has been shown and acknowledged, and whether it is on screen. Window
// mode (dialogue in that window) comes with the window itself; until then
// dialogue always goes to the main window's message panel, the window is
// never visible and hiding its text does nothing.

#include <cstdint>

namespace vr::ui {

struct MsgWindowState {
    bool FTextShown = false;       // the waiting message has been shown
    std::int32_t FSelectMode = 0;  // choices are shown in the window
    bool Visible = false;

    void ResetMsgState() {
        FTextShown = false;
        FSelectMode = 0;
    }
    void HideMsgText() {}
    void Close() { Visible = false; }
};

}  // namespace vr::ui
