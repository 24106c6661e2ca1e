/*
 * Moves three values between a settings struct and one registry subkey, formed by appending
 * kComfortSubkey to the game's key. Loading starts from the struct's defaults and replaces a speed
 * only when the stored number is in range; saving writes the numbers unchecked. With an empty
 * regName no registry call is made: loading gives the defaults and saving does nothing.
 */
#include "engine/ui/text_comfort_settings.h"

#include "common/system/TVrSystem.h"

namespace vr::ui {

namespace {

constexpr const char* kTextSpeedValue = "TextSpeed";
constexpr const char* kAutoSpeedValue = "AutoSpeed";
constexpr const char* kSkipReadOnlyValue = "SkipReadOnly";

}  // namespace

TextComfortSettings LoadTextComfortSettings(const TVrSystem& system, const std::string& regName) {
    TextComfortSettings s;
    if (regName.empty()) return s;
    const std::string key = regName + kComfortSubkey;
    const std::int32_t text = system.GetRegIntValue(key.c_str(), kTextSpeedValue);
    // 0 is accepted here because it means instant, which is also the default.
    if (text >= 0 && text <= kTextSpeedMax) s.TextSpeed = text;
    // Never stored reads as 0: the default speed.
    const std::int32_t autoSpeed = system.GetRegIntValue(key.c_str(), kAutoSpeedValue);
    if (autoSpeed > 0 && autoSpeed <= kAutoSpeedMax) s.AutoSpeed = autoSpeed;
    s.SkipReadOnly = system.GetRegBoolValue(key.c_str(), kSkipReadOnlyValue);
    return s;
}

void SaveTextComfortSettings(const TVrSystem& system, const std::string& regName, const TextComfortSettings& settings) {
    if (regName.empty()) return;
    const std::string key = regName + kComfortSubkey;
    system.SetRegIntValue(key.c_str(), kTextSpeedValue, settings.TextSpeed);
    system.SetRegIntValue(key.c_str(), kAutoSpeedValue, settings.AutoSpeed);
    system.SetRegBoolValue(key.c_str(), kSkipReadOnlyValue, settings.SkipReadOnly);
}

}  // namespace vr::ui
