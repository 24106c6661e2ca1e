#pragma once
// The main window's picture: the last frame presented, shown at any widget
// size with its aspect kept, centred on black: at the largest whole multiple
// of its size that fits (a fraction only when even 1x does not fit), or,
// smoothed, as large as fits. Sizes are reckoned in the screen's own pixels,
// so a high-density screen shows whole multiples sharply. Mouse positions
// are mapped back to game pixels.

#include "engine/render/presenter.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace vr::ui {

class ScreenView : public QWidget {
public:
    explicit ScreenView(QWidget* parent = nullptr);

    // Shows `frame` and repaints before returning. The view paints from
    // `frame` itself from then on, without a copy: the caller keeps it alive
    // and changes it only to show it again, until the next ShowFrame or
    // KeepLastFrame.
    void ShowFrame(const QImage& frame);
    // Takes a copy of the frame shown, for when its owner goes.
    void KeepLastFrame();
    const QImage& Frame() const { return *frame_; }

    // Where the picture lies in the widget.
    QRect PictureRect() const;
    QRectF PictureRectF() const;
    void SetSmooth(bool on);
    bool Smooth() const { return smooth_; }
    // The pointer's last position on the screen, as the view saw it move.
    QPoint LastGlobalPos() const { return lastGlobal_; }
    // A widget position in game pixels (may lie outside the picture).
    QPoint ToGame(const QPoint& widgetPos) const;

    // The controller's highlight, a frame around `area` (game pixels) drawn
    // over the picture, never into it; an empty rectangle shows none.
    void SetHighlight(const QRect& area);
    QRect Highlight() const { return highlight_; }

    // Game-pixel input; the owner connects these.
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;
    std::function<void(Qt::MouseButtons, QPoint)> onMouseMove;
    // Whole wheel notches; > 0 away from the player.
    std::function<void(int)> onWheel;
    // Told of every frame shown (recording, headless play).
    std::function<void(const QImage&)> onFrame;

    QSize sizeHint() const override { return frame_->size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage kept_;  // shown before the first frame, and after KeepLastFrame
    const QImage* frame_ = &kept_;
    bool smooth_ = false;
    QPoint lastGlobal_;
    QRect highlight_;
};

// The presenter seam on a ScreenView: Flush shows the canvas in the view at
// once. The view paints from the canvas itself, so a frame costs no copy.
class ViewPresenter final : public Presenter {
public:
    explicit ViewPresenter(ScreenView& view) : Presenter(640, 480), view_(view) {}
    ~ViewPresenter() override { view_.KeepLastFrame(); }

protected:
    void Present(const QImage& frame) override { view_.ShowFrame(frame); }

private:
    ScreenView& view_;
};

// The rectangle a `picture`-sized image takes in an `area`: aspect kept,
// the largest whole scale that fits (or with `smooth`, the largest that
// fits), centred.
QRect FitPicture(const QSize& picture, const QSize& area, bool smooth = false);

}  // namespace vr::ui
