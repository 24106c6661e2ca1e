#pragma once
// The audio seam: the wave channel, the music player and the movie's sound
// stream, the sound outputs of the player. One real implementation (SdlAudio: SDL2_mixer and
// FluidSynth) and one double on the tick clock (VirtualAudio); nothing else
// in the engine touches an audio library.
//
// Files are real file-system paths (the caller has resolved the game's
// Windows-style path). A file the libraries cannot read is silent: the call
// gives false and writes one debug-log line; it never throws.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vr {

// The three groups the player sets a volume for. A wave belongs to the group
// its caller names (SetWaveGroup); MIDI music is always Music. The movie's
// sound belongs to none and plays at full volume.
enum class SoundGroup { Music, Effects, Voices };
inline constexpr int kSoundGroups = 3;
inline constexpr int kFullVolume = 100;  // percent

enum class WaveMode {
    Once,  // starts and returns
    Loop,  // repeats until the next wave or a stop
    Wait,  // returns when the wave has ended
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // --- the wave channel: one wave at a time; a new one stops the old ---

    // With WaveMode::Wait, `whileWaiting` is called every few milliseconds
    // until the wave has ended (the main window repaints in it).
    virtual bool PlayWave(const std::string& file, WaveMode mode, const std::function<void()>& whileWaiting) = 0;
    virtual void StopWave() = 0;
    virtual bool WavePlaying() = 0;

    // --- volumes (the player's own, outside what a game asks) ---

    // The volume of `group` in percent (0 silent, kFullVolume as recorded;
    // other values are clamped into that range), applied at once to what
    // plays and to what plays next.
    virtual void SetVolume(SoundGroup group, int percent) = 0;
    // The group of the waves played from now on, and of the one playing.
    virtual void SetWaveGroup(SoundGroup group) = 0;

    // --- the music player: one MIDI file at a time ---

    // Closes the open file, then opens `file`. False (nothing open) when it
    // is not a MIDI file that can be played or no soundfont can be loaded.
    virtual bool OpenMusic(const std::string& file) = 0;
    // Plays the open file from `fromMs`; with `loop` it starts again from
    // the beginning each time it ends.
    virtual void PlayMusic(std::int64_t fromMs, bool loop) = 0;
    // Stops and closes the open file; silent within one audio buffer.
    virtual void CloseMusic() = 0;
    virtual bool MusicOpen() = 0;
    // Sounding: open, started, not stopped and not ended. Music that has
    // played to its end stays open with its position at its length; that
    // is how the end is reported.
    virtual bool MusicPlaying() = 0;
    virtual std::int64_t MusicPosition() = 0;  // ms from the file's start
    virtual std::int64_t MusicLength() = 0;    // ms; 0 when nothing is open

    // The soundfont the user named (registry); empty for the default choice.
    virtual void NameSoundFont(const std::string& file) = 0;

    // --- the movie's sound: one stream of signed 16-bit stereo frames at
    //     StreamRate(), mixed into the same device. The movie player feeds
    //     it from its decoder thread and keeps time by what has played. ---

    // Opens the device if needed and starts an empty stream; false when no
    // sound can be played (the movie then keeps time by the clock).
    virtual bool StartStream() = 0;
    virtual int StreamRate() = 0;
    // Takes as many of the `frames` interleaved frames as there is room for
    // and gives that count.
    virtual std::size_t QueueStream(const std::int16_t* samples, std::size_t frames) = 0;
    // Frames played since StartStream; it stands still while paused or empty.
    virtual std::int64_t StreamPlayed() = 0;
    // Frames queued and not yet played.
    virtual std::size_t StreamQueued() = 0;
    virtual void PauseStream(bool paused) = 0;
    // Ends the stream and drops what is queued.
    virtual void StopStream() = 0;
};

// The output in use: the SDL one unless another was installed. It loads the
// media module, and opens the sound device, only when the first sound plays.
AudioOutput& Audio();

// Installs `audio` as the output in use (nullptr restores the SDL one). The
// caller keeps it alive while installed.
void InstallAudio(AudioOutput* audio);

}  // namespace vr
