/*
 * Holds a level and a mute flag per sound group and carries them between the stored settings, the
 * menu captions and the audio output. Load, Save and ApplyTo walk kVolumeGroups, so a group must
 * have a row there to be kept or heard at its level. A change reaches the output only through
 * ApplyTo and the settings only through Save.
 */
#include "engine/ui/volume_levels.h"

#include "engine/ui/own_settings.h"

#include <algorithm>

namespace vr::ui {

const VolumeGroupRow kVolumeGroups[kSoundGroups] = {
    {SoundGroup::Music, "Music", "music", "音楽の音量(&M)"},
    {SoundGroup::Effects, "Effects", "effects", "効果音の音量(&E)"},
    {SoundGroup::Voices, "Voices", "voices", "声の音量(&V)"},
};

// SetLevel clamps the sum: from 5, a delta of -10 stops at 0.
void VolumeLevels::Step(SoundGroup group, int delta) { SetLevel(group, Level(group) + delta); }

void VolumeLevels::SetLevel(SoundGroup group, int percent) {
    level_[Index(group)] = std::clamp(percent, 0, kFullVolume);
}

void VolumeLevels::Load() {
    for (const VolumeGroupRow& row : kVolumeGroups) {
        const std::string name = row.name;
        SetLevel(row.group, ReadOwnInt(kOwnSettingsKey, name + "Volume").value_or(kFullVolume));
        SetMuted(row.group, ReadOwnInt(kOwnSettingsKey, name + "Muted").value_or(0) != 0);
    }
}

void VolumeLevels::Save() const {
    for (const VolumeGroupRow& row : kVolumeGroups) {
        const std::string name = row.name;
        // Stores the level itself, not the effective 0 of a muted group, so unmuting later
        // restores it.
        WriteOwnInt(kOwnSettingsKey, name + "Volume", Level(row.group));
        WriteOwnInt(kOwnSettingsKey, name + "Muted", Muted(row.group) ? 1 : 0);
    }
}

void VolumeLevels::ApplyTo(AudioOutput& audio) const {
    for (const VolumeGroupRow& row : kVolumeGroups) audio.SetVolume(row.group, Effective(row.group));
}

std::string VolumeCaption(const VolumeGroupRow& row, const VolumeLevels& levels) {
    std::string caption = row.caption;
    caption += "  ";
    caption += levels.Muted(row.group) ? std::string("消音") : std::to_string(levels.Level(row.group)) + "%";
    return caption;
}

}  // namespace vr::ui
