#pragma once
// The text comforts' settings: the text speed, the auto-advance speed and
// whether F1 skips read text only. They live in a key of the project's
// own, "Varnelo", below the game's registry key, apart from the values the
// game's own settings use. Auto-advance itself and the text hook are
// switched per session and not kept.

#include <cstdint>
#include <string>

namespace vr {
class TVrSystem;
}

namespace vr::ui {

// The project's own key below a game's registry key.
inline constexpr const char* kComfortSubkey = "\\Varnelo";

// One character every so many milliseconds; 0 shows a message at once.
inline constexpr std::int32_t kTextSpeedInstant = 0;
inline constexpr std::int32_t kTextSpeedFast = 15;
inline constexpr std::int32_t kTextSpeedNormal = 40;
inline constexpr std::int32_t kTextSpeedSlow = 80;
inline constexpr std::int32_t kTextSpeedMax = 1000;

// Auto-advance waits so many milliseconds a character, at least kAutoMinMs.
inline constexpr std::int32_t kAutoSpeedFast = 50;
inline constexpr std::int32_t kAutoSpeedNormal = 100;
inline constexpr std::int32_t kAutoSpeedSlow = 150;
inline constexpr std::int32_t kAutoSpeedMax = 1000;
inline constexpr std::int32_t kAutoMinMs = 1000;
// After a voice has ended, auto-advance leaves this pause before going on.
inline constexpr std::int32_t kAutoVoicePauseMs = 500;

struct TextComfortSettings {
    std::int32_t TextSpeed = kTextSpeedInstant;
    std::int32_t AutoSpeed = kAutoSpeedNormal;
    bool SkipReadOnly = false;
};

// Values out of range (a hand-edited file) fall back to the defaults.
TextComfortSettings LoadTextComfortSettings(const TVrSystem& system, const std::string& regName);
void SaveTextComfortSettings(const TVrSystem& system, const std::string& regName, const TextComfortSettings& settings);

}  // namespace vr::ui
