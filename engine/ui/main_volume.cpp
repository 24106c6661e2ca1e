// The volumes of music, effects and voices from the tools menu: stepped
// levels and a mute per group, heard at once through the audio output.

#include "engine/ui/TFormMain.h"

#include <QAction>
#include <QMenu>

namespace vr::ui {

namespace {

const VolumeGroupRow& RowOf(SoundGroup group) { return kVolumeGroups[static_cast<std::size_t>(group)]; }

}  // namespace

void TFormMain::LoadVolumes() {
    volumes_.Load();
    volumes_.ApplyTo(Audio());
    ShowVolumes();
}

void TFormMain::StepVolume(SoundGroup group, int delta) {
    const int before = volumes_.Level(group);
    volumes_.Step(group, delta);
    // A step past either end changes nothing the player could hear.
    if (volumes_.Level(group) == before) return;
    // Stepping while muted sets the level heard once the mute is off.
    Audio().SetVolume(group, volumes_.Effective(group));
    ShowVolumes();
    volumes_.Save();
    if (Script.Observer)
        Script.Observer->VolumeChanged(RowOf(group).word, volumes_.Level(group), volumes_.Muted(group));
}

void TFormMain::ToggleMute(SoundGroup group) {
    volumes_.SetMuted(group, !volumes_.Muted(group));
    Audio().SetVolume(group, volumes_.Effective(group));
    ShowVolumes();
    volumes_.Save();
    if (Script.Observer)
        Script.Observer->VolumeChanged(RowOf(group).word, volumes_.Level(group), volumes_.Muted(group));
}

void TFormMain::ShowVolumes() {
    for (const VolumeGroupRow& row : kVolumeGroups) {
        const QString caption = QString::fromUtf8(VolumeCaption(row, volumes_));
        const std::string name = row.name;
        for (const char* prefix : {"mnu", "pmnu"}) {
            if (QAction* a = MenuAction(QString(prefix) + QString::fromStdString(name + "Volume"))) a->setText(caption);
        }
        SetMenuChecked((name + "Mute").c_str(), volumes_.Muted(row.group));
        SetMenuEnabled((name + "Louder").c_str(), volumes_.Level(row.group) < kFullVolume);
        SetMenuEnabled((name + "Softer").c_str(), volumes_.Level(row.group) > 0);
    }
}

}  // namespace vr::ui
