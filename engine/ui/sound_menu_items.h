#pragma once
// The menu items of the voice and sound modes, by mode (0 to 3), as names
// without the "mnu"/"pmnu" prefix.

namespace vr::ui {

inline constexpr const char* kVoiceItems[] = {"PlayVoiceAll", "PlayVoiceMen", "PlayVoiceWomen", "NotPlayVoice"};
inline constexpr const char* kSoundItems[] = {"PlayBGMAll", "PlaySE", "PlayBGM", "NotPlayBGM"};

}  // namespace vr::ui
