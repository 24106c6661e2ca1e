#pragma once
// The player's volumes for music, effects and voices: a level in percent,
// stepped by the menu, and a mute per group. Kept in the player's own
// settings ("MusicVolume", "MusicMuted", ...); a level never stored is full.

#include "engine/media/audio_output.h"

#include <array>
#include <string>

namespace vr::ui {

inline constexpr int kVolumeStep = 10;  // percent a menu step changes

struct VolumeGroupRow {
    SoundGroup group;
    // Menu names without "mnu"/"pmnu" ("<name>Volume", "<name>Louder",
    // "<name>Softer", "<name>Mute") and registry values ("<name>Volume",
    // "<name>Muted").
    const char* name;
    const char* word;     // in the transcript
    const char* caption;  // the group's submenu, UTF-8
};

extern const VolumeGroupRow kVolumeGroups[kSoundGroups];

class VolumeLevels {
public:
    int Level(SoundGroup group) const { return level_[Index(group)]; }
    bool Muted(SoundGroup group) const { return muted_[Index(group)]; }
    // What the group plays at: 0 while muted.
    int Effective(SoundGroup group) const { return Muted(group) ? 0 : Level(group); }
    // Moves the level by `delta` percent, within 0..kFullVolume.
    void Step(SoundGroup group, int delta);
    void SetLevel(SoundGroup group, int percent);
    void SetMuted(SoundGroup group, bool muted) { muted_[Index(group)] = muted; }

    void Load();
    void Save() const;
    // Gives the output every group's effective volume.
    void ApplyTo(AudioOutput& audio) const;

private:
    static std::size_t Index(SoundGroup group) { return static_cast<std::size_t>(group); }
    std::array<int, kSoundGroups> level_{kFullVolume, kFullVolume, kFullVolume};
    std::array<bool, kSoundGroups> muted_{};
};

// The submenu's caption with the group's state: "音楽の音量(&M)  80%", or
// "消音" in place of the level while muted.
std::string VolumeCaption(const VolumeGroupRow& row, const VolumeLevels& levels);

}  // namespace vr::ui
