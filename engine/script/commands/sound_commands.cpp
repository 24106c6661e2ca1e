// The sound family's handlers: effects, music and voices are looked up in
// their folders; a wave file plays on the wave channel, a MIDI file is left
// as a request that the main window serves after the tick.

#include "common/platform/path_resolver.h"
#include "common/system/debug_log.h"
#include "engine/media/audio_output.h"
#include "engine/script/TVrScript.h"
#include "engine/script/commands/command_args.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <strings.h>

namespace vr {

namespace {

constexpr const char* kMidiExtension = ".mid";
constexpr const char* kWaveExtension = ".wav";

// The volume group of what the wave channel plays.
SoundGroup GroupOf(std::int32_t waveKind) {
    // Both voice kinds share one group. Whatever is not music or a voice, kWaveNone included,
    // falls to Effects.
    switch (waveKind) {
        case kWaveMusic: return SoundGroup::Music;
        case kWaveMaleVoice:
        case kWaveFemaleVoice: return SoundGroup::Voices;
        default: return SoundGroup::Effects;
    }
}

bool SameExtension(std::string_view extension, const char* wanted) {
    // The lengths are compared first because a string_view need not end in a null; strncasecmp
    // then stays inside both texts. ".MID" matches ".mid", ".midi" does not.
    return extension.size() == std::strlen(wanted) && strncasecmp(extension.data(), wanted, extension.size()) == 0;
}

// A name without extension is a MIDI file if there is one, else a wave.
constexpr std::string_view kSoundEndings[] = {kMidiExtension, kWaveExtension};

// The real path of the regular file `path` names, or nothing.
std::optional<std::filesystem::path> FileAt(const std::string& path) {
    auto found = Paths().Resolve(path);
    std::error_code ec;
    // With the error_code overload a file system error counts as "no file" instead of throwing out
    // of a script command.
    if (found && std::filesystem::is_regular_file(*found, ec)) return found;
    return std::nullopt;
}

}  // namespace

void TVrScript::SoundPlay(bool music, const char* args) {
    const StringList tokens = CutArgs(args, 2);
    // Without a file name there is nothing to play.
    if (tokens.empty()) return;
    const std::string& folder = music ? GameConfig.BgmPath : GameConfig.SePath;
    // Loop and wait are read from the same second token, so at most one of them is true here.
    const bool loop = tokens.size() >= 2 && SameWord(tokens[1], "loop");
    const bool wait = tokens.size() >= 2 && SameWord(tokens[1], "wait");
    const std::string& name = tokens[0];
    const std::string_view extension = ExtensionOf(name);
    const std::int32_t kind = music ? kWaveMusic : kWaveEffect;

    // Only leaves the request, with the path as built from the folder setting; wave files are
    // instead played from the resolved path.
    auto requestMidi = [&](const std::string& path) {
        Requests.MidiRequest = kMediaPlay;
        Requests.MidiLoop = loop;
        Requests.MidiFile = path;
    };
    std::string path;
    if (extension.empty()) {
        // Both endings are answered by one look at the folder.
        const std::string base = folder + "\\" + name;
        const auto hit = Paths().FirstFile(base, kSoundEndings);
        // Index 0 is ".mid" in kSoundEndings, so the order of that array matters here. No hit at
        // all also takes the else branch, and the log then shows the ".wav" name.
        if (hit && hit->index == 0) {
            path = base + kMidiExtension;
            requestMidi(path);
        } else {
            Sound.WaveKind = kind;
            path = base + kWaveExtension;
            if (hit) {
                PlayWaveSound(loop, wait, hit->path);
            } else if (!RefusedAsOutside(base)) {
                Warn("sound \"" + ShownPath(base) + "\" not found (tried .mid, .wav)");
            }
        }
    } else {
        path = folder + "\\" + name;
        const bool midi = SameExtension(extension, kMidiExtension);
        if (midi || SameExtension(extension, kWaveExtension)) {
            // A MIDI file leaves WaveKind alone, since the wave channel keeps what it has. For a
            // wave the kind must be set before PlayWaveSound, which reads it.
            if (!midi) Sound.WaveKind = kind;
            const auto file = FileAt(path);
            if (!file) {
                if (!RefusedAsOutside(path)) Warn("sound \"" + ShownPath(path) + "\" not found");
            } else if (midi) {
                requestMidi(path);
            } else {
                PlayWaveSound(loop, wait, *file);
            }
        } else {
            Warn("sound \"" + ShownPath(path) + "\" is neither a .mid nor a .wav file");
        }
    }
    // Reached after failures too: the line records the name tried, not that something plays.
    debuglog::WriteSjis("サウンド・プレイ ", path);
}

// The whole argument is the name, blanks included: "a01" gives "a01.wav" in the voice folder. The
// kind is not set here, so PlayWaveSound goes by the WaveKind already in place.
void TVrScript::VoicePlay(const char* args) {
    const std::string path = GameConfig.VoicePath + "\\" + (args ? args : "") + kWaveExtension;
    if (const auto file = FileAt(path)) {
        PlayWaveSound(false, false, *file);
    } else if (!RefusedAsOutside(path)) {
        Warn("voice \"" + ShownPath(path) + "\" not found");
    }
    debuglog::WriteSjis("ボイス・プレイ ", path);
}

void TVrScript::SoundStop() {
    Requests.MidiRequest = kMediaStop;
    // Voices share the wave channel with music and effects, so the kind is checked to let a
    // running voice go on.
    if (Sound.WaveKind == kWaveMusic || Sound.WaveKind == kWaveEffect) StopWaveSound();
}

void TVrScript::VoiceStop() {
    if (Sound.WaveKind == kWaveMaleVoice || Sound.WaveKind == kWaveFemaleVoice) StopWaveSound();
}

void TVrScript::PlayWaveSound(bool loop, bool wait, const std::filesystem::path& file) {
    // Loop wins over wait: with both set the mode is Loop, and the observer is told of no wait, as
    // a loop has no end to wait for.
    if (Observer) Observer->WaveStarted(Sound.WaveKind, file.string(), loop, wait && !loop);
    const bool voice = Sound.WaveKind == kWaveMaleVoice || Sound.WaveKind == kWaveFemaleVoice;
    // Kept for voices only; starting music or an effect empties it.
    Sound.VoiceFile = voice ? file.string() : std::string();
    const WaveMode mode = loop ? WaveMode::Loop : wait ? WaveMode::Wait : WaveMode::Once;
    Audio().SetWaveGroup(GroupOf(Sound.WaveKind));
    Audio().PlayWave(file.string(), mode, WaveWaitHook);
}

// Skips the folder lookup: the file goes to the audio output as given, so it must be a full path
// like the one PlayWaveSound keeps in VoiceFile.
void TVrScript::ReplayVoice(std::int32_t kind, const std::string& file) {
    Sound.WaveKind = kind;
    Sound.VoiceFile = file;
    if (Observer) Observer->WaveStarted(kind, file, false, false);
    Audio().PlayWave(file, WaveMode::Once, WaveWaitHook);
}

void TVrScript::StopWaveSound() {
    // With kWaveNone set, a second SoundStop or VoiceStop finds no kind of its own and leaves the
    // channel alone.
    Sound.WaveKind = kWaveNone;
    Sound.VoiceFile.clear();
    AudioOutput& audio = Audio();
    // Asked before StopWave, while the answer still tells whether a wave was cut off; an idle
    // channel reports no stop.
    if (Observer && audio.WavePlaying()) Observer->WaveStopped();
    audio.StopWave();
}

}  // namespace vr
