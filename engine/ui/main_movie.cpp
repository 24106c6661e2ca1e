// Movies in the main window: the request a tick leaves is served through
// the movie seam; its pictures are drawn on the canvas at AviRect, and its
// end acts as the player's click. With the Qt timer a pump asks the player
// for pictures every few milliseconds; on virtual time each game-loop tick
// does.

#include "common/platform/path_resolver.h"
#include "common/platform/program_name.h"
#include "common/system/debug_log.h"
#include "engine/media/movie_player.h"
#include "engine/ui/TFormMain.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <iostream>

namespace vr::ui {

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// How often the pump looks for a due picture: well below a frame's time.
constexpr int kPumpMs = 4;
// A rectangle is cut to this size a side, so a wild one in a script cannot
// make the decoder allocate without bound.
constexpr int kMaxMovieSide = 2 * kScreenWidth;

bool MovieFillsScreen(const Rect& aviRect) {
    return aviRect.Right - aviRect.Left <= 0 || aviRect.Bottom - aviRect.Top <= 0;
}

}  // namespace

QRect MovieArea(const Rect& aviRect, QSize movie) {
    const int width = aviRect.Right - aviRect.Left;
    const int height = aviRect.Bottom - aviRect.Top;
    // (0, 0, 0, 0), and any rectangle with nothing inside: the whole screen,
    // the movie's aspect kept, centred.
    if (MovieFillsScreen(aviRect) || movie.isEmpty()) {
        const QSize fitted = movie.isEmpty() ? QSize(kScreenWidth, kScreenHeight)
                                             : movie.scaled(kScreenWidth, kScreenHeight, Qt::KeepAspectRatio);
        const QSize size = fitted.expandedTo(QSize(1, 1));
        return QRect((kScreenWidth - size.width()) / 2, (kScreenHeight - size.height()) / 2, size.width(),
                     size.height());
    }
    return QRect(aviRect.Left, aviRect.Top, std::min(width, kMaxMovieSide), std::min(height, kMaxMovieSide));
}

bool TFormMain::PlayMovie(const std::string& file) {
    // A movie still playing is stopped as a "stop" would stop it; the
    // request is the new movie's by now, so the player is asked.
    const MovieState state = Movie().State();
    if (state == MovieState::Playing || state == MovieState::Paused) {
        const std::int32_t request = Script.Requests.AviRequest;
        StopMovie();
        Script.Requests.AviRequest = request;
    }
    CloseMoviePlayer();
    debuglog::WriteSjis("ロード・ムービー ", file);
    // A missing file leaves the request pending; it is tried again next tick.
    const auto real = Paths().Resolve(file);
    if (!real || !Paths().IsFile(file)) {
        if (!Script.RefusedAsOutside(file)) Script.Warn("movie \"" + Script.ShownPath(file) + "\" not found");
        return false;
    }
    Script.Requests.AviRequest = kMediaPlaying;
    MoviePlayer& movie = Movie();
    std::string reason;
    if (!movie.Open(real->string(), reason)) {
        // Taken as a movie that ended at once: the script goes on.
        const std::string line = "cannot play the movie " + real->string() + ": " + reason;
        std::cerr << ProgramMessage(line) << '\n';
        debuglog::Write(line);
        if (Script.Observer) Script.Observer->MovieFailed(reason);
        RefreshScreen();
        Advance();
        return true;
    }
    const MovieInfo info = movie.Info();
    movieArea_ = MovieArea(Script.Render.AviRect, QSize(info.Width, info.Height));
    movieFillsScreen_ = MovieFillsScreen(Script.Render.AviRect);
    movie.SetPictureSize(movieArea_.width(), movieArea_.height());
    if (Script.Observer) Script.Observer->MovieStarted(real->string(), info.Width, info.Height);
    movie.Start();
    if (gameLoop_->Driver() == LoopDriver::QtTimer) {
        if (!moviePump_) {
            moviePump_ = new QTimer(this);
            moviePump_->setTimerType(Qt::PreciseTimer);
            moviePump_->setInterval(kPumpMs);
            connect(moviePump_, &QTimer::timeout, this, [this] { PumpMovie(); });
        }
        moviePump_->start();
    }
    // The first picture shows at once.
    PumpMovie();
    return true;
}

void TFormMain::StopMovie() {
    // A movie the interpreter's reset has forgotten still plays: it is
    // closed whatever the request says.
    MoviePlayer& movie = Movie();
    const MovieState state = movie.State();
    const bool running = state == MovieState::Playing || state == MovieState::Paused;
    if (Script.Requests.AviRequest == kNoRequest && state == MovieState::Closed) return;
    Script.Requests.AviRequest = kNoRequest;
    CloseMoviePlayer();
    if (running && Script.Observer) Script.Observer->MovieStopped();
    debuglog::Write("ストップ・ムービー");
    // The player's picture goes; the game screen is seen again.
    const bool shown = movieShown_;
    movieShown_ = false;
    moviePicture_ = QImage();
    if (shown && !Closing) RefreshScreen();
}

void TFormMain::CloseMoviePlayer() {
    if (moviePump_) moviePump_->stop();
    Movie().Close();
}

void TFormMain::PumpMovie() {
    if (Script.Requests.AviRequest != kMediaPlaying) return;
    QImage picture;
    switch (Movie().Poll(picture)) {
        case MovieEvent::Picture: ShowMoviePicture(picture); break;
        case MovieEvent::Ended: mpAVIPlayerNotify(); break;
        case MovieEvent::None: break;
    }
}

void TFormMain::ShowMoviePicture(const QImage& picture) {
    QImage& canvas = presenter_->Canvas();
    // The movie lies over the window's own picture, as a player window
    // would: around a rectangle the game screen stays as last drawn; a
    // movie on the whole screen has black bars where its aspect leaves room.
    if (movieFillsScreen_) canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(movieArea_.topLeft(), picture);
    painter.end();
    presenter_->Flush();
    moviePicture_ = picture;
    movieShown_ = true;
}

void TFormMain::RedrawMovie() {
    if (movieShown_) ShowMoviePicture(moviePicture_);
}

void TFormMain::mpAVIPlayerNotify() {
    if (Movie().State() == MovieState::Paused) return;
    CloseMoviePlayer();
    if (Script.Observer) Script.Observer->MovieEnded();
    movieShown_ = false;
    moviePicture_ = QImage();
    RefreshScreen();
    Advance();
}

}  // namespace vr::ui
