#pragma once
// The battle displays' pictures as the player carries them (drawn at build
// time, see pictures/battle_pictures.h).

#include <QImage>

namespace vr::ui {

// The time window's picture for `digit` 0..9; null for any other value.
QImage TimeDigitPicture(int digit);
QImage TimeNonePicture();
// HP mark 1..7 (key colour magenta); null for any other number.
QImage HPMarkPicture(int mark);
// The 48 x 48 target mark (key colour magenta).
QImage TargetPicture();

}  // namespace vr::ui
