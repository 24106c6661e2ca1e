// Writes the demo game's music, effects and voices into the game folder
// given: MIDI files in bgm/, waves in se/ and voice/ (8- and 16-bit PCM,
// mono and stereo, at three rates, as games ship them).

#include "sound_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One melody, played at one quarter note per entry in keys. Tempo is in microseconds per quarter,
// so 500000 is 120 beats a minute and 400000 is 150.
struct Tune {
    const char* file;
    int program;  // General MIDI instrument
    std::uint32_t usPerQuarter;
    std::vector<int> keys;  // quarter notes; 0 is a rest
};

// Turns a tune into the bytes of a MIDI file. Silence is never an event of its own: it is gathered
// in rest and handed to the next note as the gap before it.
std::string Song(const Tune& tune) {
    constexpr std::uint16_t kDivision = 480;
    demo::MidiTrack track;
    track.Tempo(tune.usPerQuarter);
    track.Program(0, tune.program);
    int rest = 0;
    for (int key : tune.keys) {
        if (key == 0) {
            rest += kDivision;
            continue;
        }
        // A note sounds for nine tenths of its quarter, 432 of 480 ticks, and the other 48 go to
        // the next gap, which keeps the beat and separates repeated keys. With one 0 between two
        // notes the gap is 48 + 480 = 528.
        track.Note(0, key, kDivision * 9 / 10, rest);
        rest = kDivision / 10;
    }
    return track.File(kDivision);
}

// Creates the folder on the way to the file, then writes the bytes. An error from creating it is
// not looked at here, as opening the file then fails and gives false.
bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Binary mode keeps the bytes as they are on systems that translate line ends.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_sounds GAME_FOLDER\n");
        return 2;
    }
    const std::filesystem::path game = argv[1];
    const Tune tunes[] = {
        {"bgm/theme.mid", 0, 500000, {60, 64, 67, 72, 71, 67, 64, 62, 60, 64, 67, 69, 67, 0, 0, 0}},
        {"bgm/hill.mid", 73, 600000, {72, 74, 76, 79, 76, 74, 72, 0, 67, 69, 72, 74, 72, 0, 0, 0}},
        {"bgm/town.mid", 24, 400000, {55, 59, 62, 59, 57, 60, 64, 60, 55, 59, 62, 67, 62, 59, 55, 0}},
    };
    struct Sound {
        const char* file;
        std::string bytes;
    };
    const Sound sounds[] = {
        {"se/chime.wav", demo::PcmTone(11025, 1, 8, 880, 300)},
        {"se/bell.wav", demo::PcmTone(22050, 2, 16, 440, 800)},
        {"voice/mio01.wav", demo::PcmTone(22050, 1, 16, 660, 600)},
        {"voice/ren01.wav", demo::PcmTone(44100, 1, 16, 330, 600)},
    };
    // Music goes first, then the waves; the first failure ends the run with status 1.
    for (const Tune& tune : tunes) {
        if (!Write(game / tune.file, Song(tune))) {
            std::fprintf(stderr, "make_demo_sounds: cannot write %s\n", tune.file);
            return 1;
        }
    }
    for (const Sound& sound : sounds) {
        if (!Write(game / sound.file, sound.bytes)) {
            std::fprintf(stderr, "make_demo_sounds: cannot write %s\n", sound.file);
            return 1;
        }
    }
    return 0;
}
