#pragma once
// Which General MIDI soundfont the music player loads.

#include <string>

namespace vr {

// The first of: `named` (the user's choice from the registry), the file
// VARNELO_SOUNDFONT names, FluidR3 (fluid-soundfont-gm, the better one) and
// TimGM6mb (timgm6mb-soundfont, the default) that is a readable file. Empty
// when there is none. A named file that cannot be read is passed over.
std::string FindSoundFont(const std::string& named);

}  // namespace vr
