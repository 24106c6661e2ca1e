/*
 * Plays a movie's pictures without a thread: Poll compares the clock time since Start with next_,
 * the one unit decoded ahead, and decodes further as pictures fall due. The decoder is opened with
 * sound rate 0, so there is no sound to handle. Start, Pause and Resume each act in one state only
 * and are otherwise ignored.
 */
#include "engine/media/virtual_movie.h"

#include "common/platform/clock.h"

#include <cmath>

namespace vr {

bool VirtualMovie::Open(const std::string& file, std::string& reason) {
    Close();
    if (!decoder_.Open(file, 0)) {
        reason = decoder_.Error();
        return false;
    }
    info_ = decoder_.Info();
    file_ = file;
    size_ = QSize(info_.Width, info_.Height);
    state_ = MovieState::Open;
    return true;
}

void VirtualMovie::SetPictureSize(int width, int height) {
    if (state_ != MovieState::Open || width <= 0 || height <= 0) return;
    decoder_.SetPictureSize(width, height);
    size_ = QSize(width, height);
}

void VirtualMovie::Start() {
    if (state_ != MovieState::Open) return;
    next_ = decoder_.Next();
    endMs_ = 0;
    dropped_ = 0;
    late_ = 0;
    startTick_ = Clock().Now();
    state_ = MovieState::Playing;
}

void VirtualMovie::Pause() {
    if (state_ != MovieState::Playing) return;
    pauseTick_ = Clock().Now();
    state_ = MovieState::Paused;
}

void VirtualMovie::Resume() {
    if (state_ != MovieState::Paused) return;
    // Moves the start by the length of the pause: started at 1000, paused at 3000, resumed at
    // 8000, it becomes 6000 and the movie goes on at 2000 ms.
    startTick_ += Elapsed(pauseTick_, Clock().Now());
    state_ = MovieState::Playing;
}

void VirtualMovie::Close() {
    decoder_.Close();
    next_ = MovieUnit{};
    info_ = MovieInfo{};
    file_.clear();
    size_ = QSize();
    state_ = MovieState::Closed;
}

MovieEvent VirtualMovie::Poll(QImage& picture) {
    if (state_ != MovieState::Playing) return MovieEvent::None;
    const std::int64_t now = Elapsed(startTick_, Clock().Now());
    bool fresh = false;
    std::int64_t shownMs = 0;
    // Goes through all pictures due by now and keeps the last: with pictures at 0, 40 and 80 ms
    // and now at 90, the one at 80 is shown and two count as dropped.
    while (next_.What == MovieUnit::kPicture && next_.Ms <= now) {
        if (fresh) ++dropped_;
        fresh = true;
        picture = std::move(next_.Picture);
        shownMs = next_.Ms;
        // Gives the last picture its full frame time before Ended is reported.
        endMs_ = next_.Ms + static_cast<std::int64_t>(std::llround(info_.FrameMs));
        next_ = decoder_.Next();
    }
    if (fresh) {
        if (static_cast<double>(now - shownMs) > info_.FrameMs) ++late_;
        return MovieEvent::Picture;
    }
    if (next_.What == MovieUnit::kEnd && now >= endMs_) {
        state_ = MovieState::Ended;
        return MovieEvent::Ended;
    }
    return MovieEvent::None;
}

}  // namespace vr
