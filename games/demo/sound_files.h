#pragma once
// Writers of the small sound files the demo game ships and the tests play:
// RIFF WAVE files in the forms games use and single-track MIDI files.

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// WAVE format tags.
inline constexpr std::uint16_t kWavePcm = 1;
inline constexpr std::uint16_t kWaveALaw = 6;
inline constexpr std::uint16_t kWaveMuLaw = 7;
inline constexpr std::uint16_t kWaveImaAdpcm = 0x11;

struct WaveFormat {
    std::uint16_t tag = kWavePcm;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 2;
    std::string extra;  // bytes after the 16-byte fmt fields (cbSize and on)
};

// A WAVE file holding `data` as its sample bytes; `frames` goes into a
// "fact" chunk when not 0 (compressed forms need it).
std::string Wave(const WaveFormat& format, const std::string& data, std::uint32_t frames = 0);

// A sine tone as 8-bit (unsigned) or 16-bit PCM, in every channel.
std::string PcmTone(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, double hz, std::uint32_t ms);

// One MIDI track, event by event; File() wraps it in a format 0 file.
class MidiTrack {
public:
    void Tempo(std::uint32_t usPerQuarter);
    void Program(int channel, int program);
    // A note held `ticks` long, after `restBefore` ticks of silence.
    void Note(int channel, int key, int ticks, int restBefore = 0);
    // Notes sounding together (channel, key), struck at `velocity`.
    struct Voice {
        int channel, key;
    };
    void Chord(const std::vector<Voice>& voices, int velocity, int ticks, int restBefore = 0);
    void Controller(int channel, int controller, int value);
    std::string File(std::uint16_t division) const;

private:
    void Event(std::uint32_t delta, const std::string& bytes);
    std::string track_;
};

}  // namespace demo
