#pragma once
// The folder dialog that picks a game to play, for a start without a game
// and for the tools menu.

#include <string>

class QWidget;

namespace vr::ui {

inline constexpr const char* kOpenGameCaption = "ゲームフォルダを開く";

// The folder chosen (UTF-8, absolute), or empty when the player cancelled.
// It opens beside the game played last, else in the home folder.
std::string ChooseGameFolder(QWidget* parent);

}  // namespace vr::ui
