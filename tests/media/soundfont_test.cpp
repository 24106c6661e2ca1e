// The soundfont choice: the user's file, then VARNELO_SOUNDFONT, then the
// installed General MIDI fonts.

#include "engine/media/fluid_music.h"
#include "engine/media/soundfont.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

TEST(SoundFont, TheUsersChoiceComesFirstIfItCanBeRead) {
    vrtest::TempDir dir;
    const std::string mine = dir.Write("mine.sf2", "RIFF").string();
    const std::string env = dir.Write("env.sf2", "RIFF").string();
    setenv("VARNELO_SOUNDFONT", env.c_str(), 1);
    EXPECT_EQ(vr::FindSoundFont(mine), mine);
    EXPECT_EQ(vr::FindSoundFont(""), env);
    EXPECT_EQ(vr::FindSoundFont((dir / "missing.sf2").string()), env);
    EXPECT_EQ(vr::FindSoundFont(dir.path().string()), env);  // a folder is no soundfont
    unsetenv("VARNELO_SOUNDFONT");
    // The default of scripts/setup.sh (or the better one, when present).
    const std::string installed = vr::FindSoundFont("");
    EXPECT_TRUE(installed == "/usr/share/sounds/sf2/FluidR3_GM.sf2" ||
                installed == "/usr/share/sounds/sf2/TimGM6mb.sf2")
        << installed;
}

TEST(SoundFont, MusicWithoutAReadableSoundfontStaysSilent) {
    vrtest::TempDir dir;
    const std::string notAFont = dir.Write("broken.sf2", "RIFF\x04\0\0\0sfbk").string();
    for (const std::string& font : {std::string(), notAFont, (dir / "missing.sf2").string()}) {
        vr::FluidMusic music(44100);
        EXPECT_FALSE(music.Start(font)) << font;
        EXPECT_FALSE(music.Started());
        // Nothing to play with: rendering gives silence, not a crash.
        std::vector<std::int16_t> out(2 * 256, 1);
        music.Render(out.data(), 256);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0), 512);
    }
}
