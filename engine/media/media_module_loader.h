#pragma once
// Finds and opens the media module (media_module.h) once, on first use, and
// makes the real audio output and movie player from it. When the module
// cannot be loaded there is one warning and one debug-log line, and the
// callers play nothing, as they do with a file that cannot be played.

#include "engine/media/media_module.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vr {

class MediaModule {
public:
    // The module is the first of `candidates` that exists.
    explicit MediaModule(std::vector<std::filesystem::path> candidates);
    MediaModule(const MediaModule&) = delete;
    MediaModule& operator=(const MediaModule&) = delete;

    // Each loads the module if it is not loaded yet; nullptr when it cannot
    // be loaded or refuses to make the object.
    std::unique_ptr<AudioOutput> NewAudio();
    std::unique_ptr<MoviePlayer> NewMovie();

    // Whether the module has been opened (not only tried).
    bool Loaded();
    // Why it could not be loaded; empty while it has not failed.
    std::string Error();

private:
    void Load();

    std::vector<std::filesystem::path> candidates_;
    std::mutex lock_;
    bool tried_ = false;
    std::string error_;
    NewAudioFunction newAudio_ = nullptr;
    NewMovieFunction newMovie_ = nullptr;
};

// Where the program looks for the module: beside its executable (the build
// tree), then in the installed library folder relative to it.
std::vector<std::filesystem::path> MediaModulePlaces();

// The program's module, looked for in MediaModulePlaces.
MediaModule& ProgramMediaModule();

}  // namespace vr
