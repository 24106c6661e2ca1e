#pragma once
// What this machine has for a game's movies and MIDI music, found without
// starting a player: the FFmpeg libraries a movie player loads, and a
// General MIDI soundfont for the synthesiser.

#include <string>
#include <vector>

namespace vrtool::info {

struct LibraryCheck {
    const char* Name;  // "libavformat"
    bool Found;
};

// libavformat and libavcodec, looked for where the dynamic loader looks:
// the folders of LD_LIBRARY_PATH, then its cache ("ldconfig -p").
std::vector<LibraryCheck> FfmpegLibraries();

struct SoundFontCheck {
    std::string Path;  // the file checked: VARNELO_SOUNDFONT, else the first packaged one found
    bool Found = false;
};

// VARNELO_SOUNDFONT when it is set (the player's choice then), otherwise
// the files of the timgm6mb-soundfont and fluid-soundfont-gm packages.
SoundFontCheck GeneralMidiSoundFont();

}  // namespace vrtool::info
