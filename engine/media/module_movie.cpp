/*
 * Forwards to a real player that the first Open creates; before that, or when it could not be
 * made, the other methods do nothing or answer as for a closed movie.
 */
#include "engine/media/module_movie.h"

#include "engine/media/media_module_loader.h"

namespace vr {

bool ModuleMovie::Open(const std::string& file, std::string& reason) {
    if (!tried_) {
        // Marks the attempt before making it, so the module is asked for a player once, however
        // many movies are opened.
        tried_ = true;
        real_ = module_.NewMovie();
    }
    // A failed first attempt leaves this null for good, so later calls end here too.
    if (!real_) {
        reason = "no movie player (" + module_.Error() + ")";
        return false;
    }
    return real_->Open(file, reason);
}

MovieInfo ModuleMovie::Info() const { return real_ ? real_->Info() : MovieInfo{}; }

void ModuleMovie::SetPictureSize(int width, int height) {
    if (real_) real_->SetPictureSize(width, height);
}

void ModuleMovie::Start() {
    if (real_) real_->Start();
}

void ModuleMovie::Pause() {
    if (real_) real_->Pause();
}

void ModuleMovie::Resume() {
    if (real_) real_->Resume();
}

void ModuleMovie::Close() {
    if (real_) real_->Close();
}

MovieState ModuleMovie::State() const { return real_ ? real_->State() : MovieState::Closed; }

MovieEvent ModuleMovie::Poll(QImage& picture) { return real_ ? real_->Poll(picture) : MovieEvent::None; }

std::int64_t ModuleMovie::DroppedPictures() const { return real_ ? real_->DroppedPictures() : 0; }

std::int64_t ModuleMovie::LatePictures() const { return real_ ? real_->LatePictures() : 0; }

}  // namespace vr
