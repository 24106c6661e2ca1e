#include "engine/media/media_module_loader.h"

#include "common/platform/program_name.h"
#include "common/system/debug_log.h"
#include "engine/media/audio_output.h"
#include "engine/media/movie_player.h"

#include <dlfcn.h>

#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace vr {

namespace {

// The running program, as the kernel names it.
constexpr const char* kOwnProgramLink = "/proc/self/exe";

// Lent to the module: the program's own clock, log and audio seam.
const MediaHost kHost{kMediaModuleInterface, &Clock, &debuglog::Write, &Audio};

// One warning on standard error and one line in the debug log, as the audio
// output reports a missing device.
void Warn(const std::string& line) {
    std::cerr << ProgramMessage(line) << '\n';
    debuglog::Write(line);
}

}  // namespace

MediaModule::MediaModule(std::vector<fs::path> candidates) : candidates_(std::move(candidates)) {}

void MediaModule::Load() {
    std::lock_guard lock(lock_);
    if (tried_) return;
    tried_ = true;
    std::error_code ec;
    fs::path file;
    for (const fs::path& candidate : candidates_) {
        if (fs::exists(candidate, ec)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        std::string places;
        for (const fs::path& candidate : candidates_) places += (places.empty() ? "" : ", ") + candidate.string();
        error_ = std::string("cannot find ") + kMediaModuleFile +
                 (places.empty() ? " (the program's own folder is unknown)" : " (looked for " + places + ")");
    } else {
        // An absolute path, so that dlopen takes this file and searches no
        // library path. The module stays loaded until the process ends: its
        // objects live as long as the program's seams.
        const fs::path absolute = fs::absolute(file, ec);
        void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error_ = "cannot load " + absolute.string() + ": " + (why ? why : "unknown error");
        } else {
            newAudio_ = reinterpret_cast<NewAudioFunction>(dlsym(handle, kNewAudioSymbol));
            newMovie_ = reinterpret_cast<NewMovieFunction>(dlsym(handle, kNewMovieSymbol));
            if (!newAudio_ || !newMovie_) {
                newAudio_ = nullptr;
                newMovie_ = nullptr;
                dlclose(handle);
                error_ = absolute.string() + " is not a media module of this program";
            }
        }
    }
    if (!error_.empty()) Warn("no sound or movies: " + error_);
}

std::unique_ptr<AudioOutput> MediaModule::NewAudio() {
    Load();
    std::unique_ptr<AudioOutput> audio(newAudio_ ? newAudio_(&kHost) : nullptr);
    if (newAudio_ && !audio) Warn(std::string("no sound: ") + kMediaModuleFile + " is of another build");
    return audio;
}

std::unique_ptr<MoviePlayer> MediaModule::NewMovie() {
    Load();
    std::unique_ptr<MoviePlayer> movie(newMovie_ ? newMovie_(&kHost) : nullptr);
    if (newMovie_ && !movie) Warn(std::string("no movies: ") + kMediaModuleFile + " is of another build");
    return movie;
}

bool MediaModule::Loaded() {
    std::lock_guard lock(lock_);
    return newAudio_ != nullptr;
}

std::string MediaModule::Error() {
    std::lock_guard lock(lock_);
    return error_;
}

std::vector<fs::path> MediaModulePlaces() {
    std::error_code ec;
    const fs::path own = fs::read_symlink(kOwnProgramLink, ec);
    if (ec || own.empty()) return {};
    const fs::path folder = own.parent_path();
    return {folder / kMediaModuleFile,
            (folder / VARNELO_INSTALLED_LIB_DIR / kMediaModuleFolder / kMediaModuleFile).lexically_normal()};
}

MediaModule& ProgramMediaModule() {
    static MediaModule module(MediaModulePlaces());
    return module;
}

}  // namespace vr
