#include "engine/media/sdl_audio.h"

#include "common/platform/clock.h"
#include "common/platform/program_name.h"
#include "common/system/debug_log.h"
#include "engine/media/soundfont.h"
#include "engine/media/wave_chunks.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>

namespace vr {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// Far above any game's wave: about 25 minutes of the device's sound.
constexpr std::uint64_t kMostConvertedWave = std::uint64_t{256} << 20;
constexpr int kBufferFrames = 1024;  // about 23 ms
constexpr int kWaveChannel = 0;
constexpr std::uint32_t kWaitPollMs = 5;
// The movie's sound may run this far ahead of what has played.
constexpr std::size_t kStreamFrames = kRate / 2;
// Far above any game's music (a few hundred KB); a larger file is refused
// as a damaged one.
constexpr std::size_t kMostMidiBytes = std::size_t{16} << 20;

// One warning on standard error and one line in the debug log.
void Warn(const std::string& line) {
    std::cerr << ProgramMessage(line) << '\n';
    debuglog::Write(line);
}

// The whole regular file in one sized read; false when it cannot be read or
// holds more than `most` bytes (then nothing of it is read).
bool ReadBytes(const std::string& file, std::vector<std::uint8_t>& bytes, std::size_t most) {
    // Not a FIFO or a device: opening one could wait for ever, reading one
    // never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > most || !in.seekg(0)) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (loader_.joinable()) loader_.join();
    if (device_ != Device::Open) return;
    Mix_HookMusic(nullptr, nullptr);
    CheckMusic();
    Mix_HaltChannel(-1);
    FreeWave();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
    if (device_ != Device::Closed) return device_ == Device::Open;
    // Stands until the device has opened, so one that failed is not tried again and its warning is
    // not repeated.
    device_ = Device::Failed;
    // Left to itself SDL turns SIGINT and SIGTERM into a quit event that
    // nothing here reads, and the player would outlive Ctrl+C, kill and
    // the end of a desktop session.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Warn(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    // No format changes allowed: the mixer converts, the music hook gets
    // signed 16-bit stereo at kRate.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        Warn(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    rate_ = kRate;
    device_ = Device::Open;
    Mix_HookMusic(&SdlAudio::RenderMusic, this);
    return true;
}

void SdlAudio::FreeWave() {
    if (!wave_) return;
    Mix_HaltChannel(kWaveChannel);
    Mix_FreeChunk(wave_);
    wave_ = nullptr;
}

// Drops the current wave even when the new one then fails. With Wait it returns once the channel
// is silent; whileWaiting runs on the caller's thread between checks and may call StopWave, which
// halts the channel and so ends the wait.
bool SdlAudio::PlayWave(const std::string& file, WaveMode mode, const std::function<void()>& whileWaiting) {
    if (!OpenDevice()) return false;
    FreeWave();
    // Read whole and fitted first, so that no chunk header can make the
    // reader ask for more memory than the file holds. The source is closed
    // here: SDL_mixer 2.6 leaks it when it does not recognise the data.
    const auto refuse = [&file](const std::string& why) {
        debuglog::Write("ウェーブを再生できません：" + file + " (" + why + ")");
        return false;
    };
    std::vector<std::uint8_t> bytes;
    if (ReadBytes(file, bytes, static_cast<std::size_t>(INT_MAX))) {
        FitWaveChunks(bytes);
        // Other formats would reach SDL_mixer's other decoders.
        if (!IsWaveFile(bytes)) return refuse("not a WAVE file");
        // Nor can a header make the reader convert more than any game's wave.
        if (!WaveWithinLimits(bytes, kRate, kChannels * sizeof(std::int16_t), kMostConvertedWave))
            return refuse("sample rate below " + std::to_string(kLowestWaveRate) + " Hz, or more than " +
                          std::to_string(kMostConvertedWave >> 20) + " MiB once converted");
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (source) {
            // The chunk gets its own converted samples, so `bytes` may go when this returns; the 0
            // leaves closing the source to the next line.
            wave_ = Mix_LoadWAV_RW(source, 0);
            SDL_RWclose(source);
        }
    }
    if (!wave_) return refuse(Mix_GetError());
    ApplyWaveVolume();
    if (Mix_PlayChannel(kWaveChannel, wave_, mode == WaveMode::Loop ? -1 : 0) < 0) return refuse(Mix_GetError());
    if (mode == WaveMode::Wait) {
        while (Mix_Playing(kWaveChannel)) {
            if (whileWaiting) whileWaiting();
            Clock().Sleep(kWaitPollMs);
        }
    }
    return true;
}

void SdlAudio::StopWave() {
    if (device_ == Device::Open) FreeWave();
}

bool SdlAudio::WavePlaying() { return device_ == Device::Open && Mix_Playing(kWaveChannel) != 0; }

// The percent is kept for whichever group is named, but only the waves' current group reaches the
// mixer at once; the audio callback reads the music's for its next buffer.
void SdlAudio::SetVolume(SoundGroup group, int percent) {
    volumes_[static_cast<std::size_t>(group)] = std::clamp(percent, 0, kFullVolume);
    if (group == waveGroup_) ApplyWaveVolume();
}

void SdlAudio::SetWaveGroup(SoundGroup group) {
    waveGroup_ = group;
    ApplyWaveVolume();
}

void SdlAudio::ApplyWaveVolume() {
    if (device_ != Device::Open) return;
    const int percent = volumes_[static_cast<std::size_t>(waveGroup_)];
    // Multiplied before dividing, or anything below full volume would come out as 0: half of
    // kFullVolume gives 128 / 2 = 64.
    Mix_Volume(kWaveChannel, MIX_MAX_VOLUME * percent / kFullVolume);
}

void SdlAudio::ScaleSamples(std::int16_t* samples, int count, int percent) {
    if (percent >= kFullVolume) return;
    for (int i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(samples[i] * percent / kFullVolume);
}

void SdlAudio::NameSoundFont(const std::string& file) { namedSoundFont_ = file; }

bool SdlAudio::StartSynth() {
    CheckMusic();
    if (synth_ != Synth::None) return synth_ != Synth::Failed;
    soundFont_ = FindSoundFont(namedSoundFont_);
    if (soundFont_.empty()) {
        synth_ = Synth::Failed;
        synthReported_ = true;
        Warn("no soundfont found: music is silent (install timgm6mb-soundfont or set VARNELO_SOUNDFONT)");
        return false;
    }
    // The load takes about a tenth of a second: the caller's requests wait
    // in the queue meanwhile, and the callback renders silence.
    synth_ = Synth::Loading;
    loader_ = std::thread([this, file = soundFont_] { LoadSynth(file); });
    return true;
}

void SdlAudio::LoadSynth(std::string soundfont) {
    auto music = std::make_unique<FluidMusic>(rate_);
    const bool started = music->Start(soundfont);
    music_ = std::move(music);
    // Publishes music_ to the callback and to the caller.
    synth_.store(started ? Synth::Ready : Synth::Failed, std::memory_order_release);
}

void SdlAudio::CheckMusic(bool report) {
    const Synth synth = synth_.load(std::memory_order_acquire);
    if (!synthReported_ && (synth == Synth::Ready || synth == Synth::Failed)) {
        synthReported_ = true;
        for (const std::string& line : music_->StartMessages()) debuglog::Write(line);
        if (synth == Synth::Failed) {
            Warn("cannot load the soundfont " + soundFont_ + ": music is silent");
            // What was asked while it loaded is not going to play.
            std::lock_guard lock(commandLock_);
            commands_.clear();
            musicOpen_ = false;
            askedPlaying_ = false;
        }
    }
    if (!report) return;
    if (const std::uint64_t count = FluidMusic::TakeRenderMessages())
        debuglog::Write("FluidSynth: " + std::to_string(count) +
                        " warnings while rendering music (not written one by one)");
    for (int failed = playFailures_.exchange(0); failed > 0; --failed) debuglog::Write("MIDI を再生できません");
}

void SdlAudio::Send(MusicCommand command) {
    std::lock_guard lock(commandLock_);
    // What a request undoes need not wait for the callback: the queue stays
    // as short as the last few requests.
    if (command.What != MusicCommand::Play) {
        commands_.clear();
    } else if (!commands_.empty() && commands_.back().What == MusicCommand::Play) {
        commands_.pop_back();
    }
    commands_.push_back(std::move(command));
    sentGeneration_ = ++generation_;
}

bool SdlAudio::OpenMusic(const std::string& file) {
    if (!OpenDevice() || !StartSynth()) return false;
    CloseMusic();
    const auto refuse = [&file](const std::string& why) {
        debuglog::Write("MIDI ファイルを読めません：" + file + (why.empty() ? "" : " (" + why + ")"));
        return false;
    };
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes, kMostMidiBytes)) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        return refuse(!ec && size > kMostMidiBytes ? "larger than " + std::to_string(kMostMidiBytes >> 20) + " MiB"
                                                   : "");
    }
    auto timeline = MidiTimeline::Read(bytes);
    if (!timeline) return refuse("");
    musicOpen_ = true;
    musicLength_ = timeline->LengthMs();
    askedPlaying_ = false;
    askedPosition_ = 0;
    MusicCommand open;
    open.What = MusicCommand::Open;
    open.Bytes = std::move(bytes);
    open.Timeline = std::move(timeline);
    Send(std::move(open));
    return true;
}

void SdlAudio::PlayMusic(std::int64_t fromMs, bool loop) {
    CheckMusic();
    if (!musicOpen_) return;
    askedPlaying_ = true;
    askedPosition_ = std::clamp<std::int64_t>(fromMs, 0, musicLength_);
    MusicCommand play;
    play.What = MusicCommand::Play;
    play.FromMs = fromMs;
    play.Loop = loop;
    Send(std::move(play));
}

void SdlAudio::CloseMusic() {
    CheckMusic();
    if (synth_ == Synth::None || synth_ == Synth::Failed) return;
    musicOpen_ = false;
    musicLength_ = 0;
    askedPlaying_ = false;
    askedPosition_ = 0;
    Send(MusicCommand{});
}

bool SdlAudio::MusicOpen() {
    CheckMusic(false);
    return musicOpen_;
}

bool SdlAudio::MusicPlaying() {
    CheckMusic(false);
    if (!musicOpen_) return false;
    // Until the callback has carried out the last request, it is what was asked.
    if (renderedGeneration_.load(std::memory_order_acquire) != generation_) return askedPlaying_;
    return renderedPlaying_.load(std::memory_order_relaxed);
}

std::int64_t SdlAudio::MusicPosition() {
    CheckMusic(false);
    if (!musicOpen_) return 0;
    if (renderedGeneration_.load(std::memory_order_acquire) != generation_) return askedPosition_;
    return renderedPosition_.load(std::memory_order_relaxed);
}

std::int64_t SdlAudio::MusicLength() {
    CheckMusic(false);
    return musicOpen_ ? musicLength_ : 0;
}

void SdlAudio::RenderMusic(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const int frames = bytes / static_cast<int>(kChannels * sizeof(std::int16_t));
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    if (audio.synth_.load(std::memory_order_acquire) == Synth::Ready) {
        audio.RenderSynth(samples, frames);
    } else {
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    }
    audio.MixStream(samples, frames);
}

void SdlAudio::RenderSynth(std::int16_t* samples, int frames) {
    std::vector<MusicCommand> commands;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(commandLock_);
        commands.swap(commands_);
        generation = sentGeneration_;
    }
    FluidMusic& music = *music_;
    for (MusicCommand& command : commands) {
        switch (command.What) {
            case MusicCommand::Open: music.Open(std::move(command.Bytes), std::move(*command.Timeline)); break;
            case MusicCommand::Play:
                if (!music.Play(command.FromMs, command.Loop)) playFailures_.fetch_add(1, std::memory_order_relaxed);
                break;
            case MusicCommand::Close: music.Close(); break;
        }
    }
    music.Render(samples, frames);
    ScaleSamples(samples, frames * kChannels, volumes_[static_cast<std::size_t>(SoundGroup::Music)]);
    renderedPosition_.store(music.Position(), std::memory_order_relaxed);
    renderedPlaying_.store(music.Playing(), std::memory_order_relaxed);
    // Last: a caller that sees this number sees the state above with it.
    if (generation != 0) renderedGeneration_.store(generation, std::memory_order_release);
}

void SdlAudio::MixStream(std::int16_t* samples, int frames) {
    std::lock_guard lock(streamLock_);
    if (!streamOn_ || streamPaused_) return;
    const std::size_t take = std::min(ringFrames_, static_cast<std::size_t>(frames));
    const std::size_t capacity = ring_.size() / kChannels;
    for (std::size_t i = 0; i < take; ++i) {
        const std::size_t at = ((ringHead_ + i) % capacity) * kChannels;
        for (int c = 0; c < kChannels; ++c) {
            const int sum =
                samples[i * kChannels + static_cast<std::size_t>(c)] + ring_[at + static_cast<std::size_t>(c)];
            samples[i * kChannels + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
        }
    }
    ringHead_ = (ringHead_ + take) % capacity;
    ringFrames_ -= take;
    streamPlayed_ += static_cast<std::int64_t>(take);
}

bool SdlAudio::StartStream() {
    if (!OpenDevice()) return false;
    std::lock_guard lock(streamLock_);
    ring_.assign(kStreamFrames * kChannels, 0);
    ringHead_ = 0;
    ringFrames_ = 0;
    streamPlayed_ = 0;
    streamPaused_ = false;
    streamOn_ = true;
    return true;
}

// Does not wait for room: it takes what fits and returns that count, leaving the rest to the
// caller. With 22000 frames queued, 50 of 1000 are taken; a full ring and a stopped stream both
// give 0.
std::size_t SdlAudio::QueueStream(const std::int16_t* samples, std::size_t frames) {
    std::lock_guard lock(streamLock_);
    if (!streamOn_) return 0;
    const std::size_t capacity = ring_.size() / kChannels;
    const std::size_t take = std::min(frames, capacity - ringFrames_);
    for (std::size_t i = 0; i < take; ++i) {
        const std::size_t at = ((ringHead_ + ringFrames_ + i) % capacity) * kChannels;
        for (int c = 0; c < kChannels; ++c)
            ring_[at + static_cast<std::size_t>(c)] = samples[i * kChannels + static_cast<std::size_t>(c)];
    }
    ringFrames_ += take;
    return take;
}

// Counts frames handed to the mixer, a little ahead of what is heard, and keeps its value after
// StopStream.
std::int64_t SdlAudio::StreamPlayed() {
    std::lock_guard lock(streamLock_);
    return streamPlayed_;
}

std::size_t SdlAudio::StreamQueued() {
    std::lock_guard lock(streamLock_);
    return ringFrames_;
}

// Only the draining stops: queued frames stay, more can be queued until the ring is full, and the
// music plays on.
void SdlAudio::PauseStream(bool paused) {
    std::lock_guard lock(streamLock_);
    streamPaused_ = paused;
}

// Frames still queued are dropped unheard; the device and the hook stay in use.
void SdlAudio::StopStream() {
    std::lock_guard lock(streamLock_);
    streamOn_ = false;
    ringFrames_ = 0;
    ring_.clear();
    ring_.shrink_to_fit();
}

}  // namespace vr
