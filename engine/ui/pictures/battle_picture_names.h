#pragma once
// The file names of the battle pictures: written by make_battle_pictures,
// found in the player's resources under kBattleResources.

#include <QString>

namespace vr::ui::pictures {

inline constexpr const char* kBattleResources = ":/battle/";
inline constexpr const char* kTimeNoneFile = "timenon.png";
inline constexpr const char* kTargetFile = "target.png";

inline QString TimeDigitFile(int digit) { return QString("time%1.png").arg(digit); }
inline QString HPMarkFile(int mark) { return QString("hp%1.png").arg(mark); }

}  // namespace vr::ui::pictures
