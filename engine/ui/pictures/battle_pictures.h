#pragma once
// The pictures the battle displays carry: the time window's digits and its
// no-time picture, the seven HP marks and the target mark. They are drawn
// here once, by make_battle_pictures at build time, and the player reads
// them from its resources (battle_resources.h).

#include <QImage>

namespace vr::ui::pictures {

// The key colour of the HP marks and the target mark: left out wherever
// they are drawn.
inline constexpr QRgb kBattleKey = 0xFFFF00FFu;

// The time window's pictures: a digit 0..9, and the one shown when no time
// is left.
inline constexpr int kTimeWidth = 126;
inline constexpr int kTimeHeight = 66;
QImage TimeDigit(int digit);
QImage TimeNone();

// HP mark 1..7 on the key colour: 38, 39 (marks 2 to 6) or 40 pixels wide,
// 23 high. Mark 1, drawn last, lies over the others.
inline constexpr int kHPMarks = 7;
inline constexpr int kHPHeight = 23;
int HPMarkWidth(int mark);
QImage HPMark(int mark);

// The target mark left on the screen, on the key colour.
inline constexpr int kTargetSize = 48;
QImage TargetMark();

}  // namespace vr::ui::pictures
