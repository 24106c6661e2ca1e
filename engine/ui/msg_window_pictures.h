#pragma once
// The pictures the message window carries when the game names none, drawn
// here rather than read from anywhere.

#include <QImage>

namespace vr::ui {

// The key colour of the default background: its corners, left out of the
// window's shape and transparent in the message panel.
inline constexpr QRgb kMsgBackKey = 0xFFFF00FFu;

// 640 x 130: a dark band with rounded corners in the key colour (so its
// top-left and bottom-left pixels are the key) and a light rule inside.
QImage DefaultMsgBack();

// 13 x 12: the mark that asks for a click, on a transparent background.
QImage ClickPromptMark();

}  // namespace vr::ui
