#pragma once
// Where the HP marks lie, in the message window and in the message panel's
// picture alike: marks 1..7 from the right to the left.

namespace vr::ui {

inline constexpr int kHPMarkCount = 7;
inline constexpr int kHPMarkLeft[kHPMarkCount] = {592, 571, 550, 529, 508, 487, 467};
inline constexpr int kHPMarkTop = 3;
// The marks' key colour (0x00BBGGRR, as the colour-key copy takes it).
inline constexpr unsigned kHPMarkKey = 0xFF00FFu;

}  // namespace vr::ui
