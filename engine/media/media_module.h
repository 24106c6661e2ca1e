#pragma once
// The media module: the real audio output (SDL2_mixer, FluidSynth) and movie
// player (FFmpeg) live in a shared module of their own, opened with dlopen
// the first time a sound or a movie needs them, so that a game that plays
// neither never maps those libraries and their many dependencies.
//
// The module is built with the program and loaded only by it, so the two
// sides share these C++ declarations. The module has no clock, debug log or
// audio seam of its own: it reaches the program's through the MediaHost
// table it is given, so that a process has one of each.

#include "common/platform/clock.h"

#include <string_view>

namespace vr {

class AudioOutput;
class MoviePlayer;

// The module's file name, and its folder below the installed program's
// library folder.
inline constexpr char kMediaModuleFile[] = "varnelo-media.so";
inline constexpr char kMediaModuleFolder[] = "varnelo";

// Raised whenever MediaHost or the factories' signatures change, so that a
// stale module left from another build refuses instead of misbehaving.
inline constexpr int kMediaModuleInterface = 1;

// What the program lends the module.
struct MediaHost {
    int Interface = kMediaModuleInterface;
    TickClock& (*Clock)() = nullptr;
    void (*Log)(std::string_view line) = nullptr;  // one debug-log line
    AudioOutput& (*Audio)() = nullptr;             // the output the movie's sound goes to
};

// The module's two entry points: plain C names, looked up with dlsym. Each
// gives a new object the caller owns (delete it as usual), or nullptr when
// `host` does not match the module's interface.
inline constexpr char kNewAudioSymbol[] = "varnelo_media_new_audio";
inline constexpr char kNewMovieSymbol[] = "varnelo_media_new_movie";
using NewAudioFunction = AudioOutput* (*)(const MediaHost* host);
using NewMovieFunction = MoviePlayer* (*)(const MediaHost* host);

}  // namespace vr

// The entry points themselves, as the module defines them.
extern "C" vr::AudioOutput* varnelo_media_new_audio(const vr::MediaHost* host);
extern "C" vr::MoviePlayer* varnelo_media_new_movie(const vr::MediaHost* host);
