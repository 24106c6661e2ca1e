#pragma once
// The time window of the battle displays: a small frameless window that
// stays on top of the main window and shows the seconds left as one large
// digit picture, counting down on its own 100 ms timer once a value above 0
// is given. The interpreter is not told when it runs out; the window only
// shows it (and tells onRunOut, for a watcher).

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace vr::ui {

class TFormTime : public QWidget {
public:
    // The client area; a thin frame lies around it.
    static constexpr int kWidth = 126;
    static constexpr int kHeight = 66;
    static constexpr int kFrame = 1;
    static constexpr int kCountIntervalMs = 100;
    // A second is counted off once this much has passed: the 100 ms timer
    // never comes exactly on the second.
    static constexpr std::uint32_t kSecondMs = 990;

    // `now` gives the tick clock in milliseconds; with `realTimer` a Qt timer
    // counts, otherwise only Step() does (virtual time).
    TFormTime(QWidget* owner, std::function<std::uint32_t()> now, bool realTimer);

    // Restart: the second in progress begins anew (and the count starts when
    // there is time left). Then the picture follows FTimeValue.
    void UpdateTimeWnd(bool restart);
    // Puts the picture for FTimeValue into FBackBitmap.
    void UpdateImage();
    // One firing of the count timer.
    void CountTick();
    // On virtual time, called every game-loop tick: a count timer firing
    // while it runs.
    void Step();
    bool Counting() const { return counting_; }

    const QImage& BackBitmap() const { return FBackBitmap; }

    std::int32_t FTimeValue = 0;  // seconds left; below 0: no time left
    // The value whose picture is in FBackBitmap; none drawn yet at first.
    std::int32_t FShownValue = kNothingShown;
    std::uint32_t FTickBase = 0;  // when the last second was counted off

    // The count went below 0: the no-time picture is up.
    std::function<void()> onRunOut;

    static constexpr std::int32_t kNothingShown = INT32_MIN;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void StartCount();
    void StopCount();
    std::uint32_t Now() const { return now_ ? now_() : 0; }

    QImage FBackBitmap;
    QTimer tCount_;
    std::function<std::uint32_t()> now_;
    bool realTimer_;
    bool counting_ = false;
    // A drag the platform could not take over: the pointer's offset in the window.
    bool dragging_ = false;
    QPointF dragOffset_;
};

}  // namespace vr::ui
