/*
 * Hands out the installed movie player, or else one ModuleMovie that is built when first needed
 * and then kept.
 */
#include "engine/media/movie_player.h"

#include "engine/media/media_module_loader.h"
#include "engine/media/module_movie.h"

namespace vr {

namespace {
MoviePlayer* installed = nullptr;
}  // namespace

MoviePlayer& Movie() {
    if (installed) return *installed;
    static ModuleMovie program(ProgramMediaModule());
    return program;
}

void InstallMovie(MoviePlayer* movie) { installed = movie; }

}  // namespace vr
