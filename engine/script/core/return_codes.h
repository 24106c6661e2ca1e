#pragma once
// What one tick gives the game loop (ScriptLoop).

#include <cstdint>

namespace vr {

inline constexpr std::int32_t kTickNoSection = 0;  // the section to run is not in the index: the loop stops
inline constexpr std::int32_t kTickNormal = 1;     // go on
inline constexpr std::int32_t kTickSuspend = 2;    // "sysinactive 1": the player suspends the game
inline constexpr std::int32_t kTickResume = 3;     // "sysinactive" otherwise: the player resumes
inline constexpr std::int32_t kTickEndGame = 4;    // "end": back to the start of the game
inline constexpr std::int32_t kTickQuit = 5;       // "sys_exit": the player closes

}  // namespace vr
