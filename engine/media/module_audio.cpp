/*
 * Stands in front of the real output and creates it through Real, which PlayWave, OpenMusic and
 * StartStream call. The other methods never create it: settings are kept for Real to replay, and
 * the rest do nothing or give a neutral answer.
 */
#include "engine/media/module_audio.h"

#include "engine/media/media_module_loader.h"

namespace vr {

AudioOutput* ModuleAudio::Real() {
    if (tried_) return real_.get();
    // Set before the attempt, so a failure is final and NewAudio does not repeat its warning at
    // each sound.
    tried_ = true;
    real_ = module_.NewAudio();
    if (!real_) return nullptr;
    for (int group = 0; group < kSoundGroups; ++group) {
        const auto& volume = volumes_[static_cast<std::size_t>(group)];
        // A group nobody has set is left alone and keeps the real output's own default.
        if (volume) real_->SetVolume(static_cast<SoundGroup>(group), *volume);
    }
    if (waveGroup_) real_->SetWaveGroup(*waveGroup_);
    // Replayed before Real returns, so the first OpenMusic already runs with the chosen soundfont.
    if (soundFont_) real_->NameSoundFont(*soundFont_);
    return real_.get();
}

bool ModuleAudio::PlayWave(const std::string& file, WaveMode mode, const std::function<void()>& whileWaiting) {
    AudioOutput* real = Real();
    return real && real->PlayWave(file, mode, whileWaiting);
}

void ModuleAudio::StopWave() {
    if (real_) real_->StopWave();
}

bool ModuleAudio::WavePlaying() { return real_ && real_->WavePlaying(); }

void ModuleAudio::SetVolume(SoundGroup group, int percent) {
    if (real_) {
        real_->SetVolume(group, percent);
    } else {
        // After a failed attempt values still land here, but nothing replays them.
        volumes_[static_cast<std::size_t>(group)] = percent;
    }
}

void ModuleAudio::SetWaveGroup(SoundGroup group) {
    if (real_) {
        real_->SetWaveGroup(group);
    } else {
        waveGroup_ = group;
    }
}

bool ModuleAudio::OpenMusic(const std::string& file) {
    AudioOutput* real = Real();
    return real && real->OpenMusic(file);
}

void ModuleAudio::PlayMusic(std::int64_t fromMs, bool loop) {
    // Does not create the output: without an earlier OpenMusic there is nothing to play.
    if (real_) real_->PlayMusic(fromMs, loop);
}

void ModuleAudio::CloseMusic() {
    if (real_) real_->CloseMusic();
}

bool ModuleAudio::MusicOpen() { return real_ && real_->MusicOpen(); }

bool ModuleAudio::MusicPlaying() { return real_ && real_->MusicPlaying(); }

std::int64_t ModuleAudio::MusicPosition() { return real_ ? real_->MusicPosition() : 0; }

std::int64_t ModuleAudio::MusicLength() { return real_ ? real_->MusicLength() : 0; }

void ModuleAudio::NameSoundFont(const std::string& file) {
    if (real_) {
        real_->NameSoundFont(file);
    } else {
        soundFont_ = file;
    }
}

bool ModuleAudio::StartStream() {
    AudioOutput* real = Real();
    return real && real->StartStream();
}

int ModuleAudio::StreamRate() { return real_ ? real_->StreamRate() : 0; }

std::size_t ModuleAudio::QueueStream(const std::int16_t* samples, std::size_t frames) {
    // Without a real output no frames are taken, so a caller must not loop until its samples are
    // queued.
    return real_ ? real_->QueueStream(samples, frames) : 0;
}

std::int64_t ModuleAudio::StreamPlayed() { return real_ ? real_->StreamPlayed() : 0; }

std::size_t ModuleAudio::StreamQueued() { return real_ ? real_->StreamQueued() : 0; }

void ModuleAudio::PauseStream(bool paused) {
    if (real_) real_->PauseStream(paused);
}

void ModuleAudio::StopStream() {
    if (real_) real_->StopStream();
}

}  // namespace vr
