// The media module's entry points, and the program services its code calls
// (the clock, the debug log, the audio seam), forwarded to the program that
// loaded it. Built into the module only: the program and the tests have the
// real ones.

#include "common/platform/clock.h"
#include "common/system/debug_log.h"
#include "engine/media/ffmpeg_movie.h"
#include "engine/media/media_module.h"
#include "engine/media/sdl_audio.h"

#include <mutex>

namespace vr {

namespace {

// Copied from the first caller, before any object of the module exists;
// read by those objects, on any of their threads, from then on.
MediaHost host;
std::once_flag hostSet;

bool Accept(const MediaHost* given) {
    if (!given || given->Interface != kMediaModuleInterface || !given->Clock || !given->Log || !given->Audio)
        return false;
    std::call_once(hostSet, [given] { host = *given; });
    return true;
}

}  // namespace

TickClock& Clock() { return host.Clock(); }

AudioOutput& Audio() { return host.Audio(); }

namespace debuglog {
void Write(std::string_view line) { host.Log(line); }
}  // namespace debuglog

}  // namespace vr

// The names must stay those of kNewAudioSymbol and kNewMovieSymbol.
extern "C" __attribute__((visibility("default"))) vr::AudioOutput* varnelo_media_new_audio(const vr::MediaHost* host) {
    return vr::Accept(host) ? new vr::SdlAudio : nullptr;
}

extern "C" __attribute__((visibility("default"))) vr::MoviePlayer* varnelo_media_new_movie(const vr::MediaHost* host) {
    return vr::Accept(host) ? new vr::FfmpegMovie : nullptr;
}
