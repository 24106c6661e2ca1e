// The voice and music/sound items of both menus: each sets its mode and
// moves the check mark of its group, in the menu bar and the pop-up menu.

#include "engine/ui/TFormMain.h"
#include "engine/ui/sound_menu_items.h"

namespace vr::ui {

void TFormMain::ClearVoiceChecks() {
    for (const char* item : kVoiceItems) SetMenuChecked(item, false);
}

void TFormMain::ClearSoundChecks() {
    for (const char* item : kSoundItems) SetMenuChecked(item, false);
}

void TFormMain::mnuPlayVoiceClick(std::int32_t mode) {
    if (mode < kVoiceAll || mode > kVoiceNone) return;
    if (mode == kVoiceNone) StopVoice();
    ClearVoiceChecks();
    SetMenuChecked(kVoiceItems[mode], true);
    Script.Sound.VoiceMode = mode;
}

void TFormMain::mnuPlaySoundClick(std::int32_t mode) {
    if (mode < kSoundAll || mode > kSoundNone) return;
    // In the two modes without music the music stops (it is not started
    // again from its beginning); the other modes take effect with the next
    // command.
    if (mode == kSoundNone) StopSound();
    if (mode == kSoundEffectsOnly || mode == kSoundNone) StopMidi();
    ClearSoundChecks();
    SetMenuChecked(kSoundItems[mode], true);
    Script.Sound.SoundMode = mode;
}

}  // namespace vr::ui
