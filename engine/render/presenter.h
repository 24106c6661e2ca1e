#pragma once
// The presenter: the main window's canvas, one of the engine's four seams.
//
// Transitions, "flush" and "quake" draw their frames straight onto the
// screen, and the program relies on each frame being visible before the next
// is computed. Here the screen is a surface (Canvas()) that drawing code
// changes and then hands on with Flush(): Flush waits until the frame
// interval has passed since the previous frame (on the tick clock, so tests
// on a ManualTickClock run at once), then calls Present, which must show the
// frame before it returns.
//
// The main window implements Present by showing the frame synchronously
// (its view repaints at once from the canvas itself, not a copy). It presents its back
// buffer through the same canvas (draw it onto Canvas(), then Flush) and
// repaints from the last presented frame, so the canvas always holds what the
// window shows: a blind draws its stripes over exactly that picture.

#include <QImage>

#include <cstdint>

namespace vr {

// Keeps frames at least Interval() milliseconds apart, so that an effect
// computed faster than the display can follow stays visible on fast machines.
class FramePacer {
public:
    static constexpr std::uint32_t kDefaultInterval = 16;

    explicit FramePacer(std::uint32_t interval = kDefaultInterval) : interval_(interval) {}

    std::uint32_t Interval() const { return interval_; }
    // 0 turns pacing off.
    void SetInterval(std::uint32_t ms) { interval_ = ms; }

    // Sleeps on the tick clock until Interval() has passed since the previous
    // call; the first call after construction or Reset returns at once.
    void Wait();
    void Reset() { started_ = false; }

private:
    std::uint32_t interval_;
    std::uint32_t last_ = 0;
    bool started_ = false;
};

class Presenter {
public:
    // The window's client size; the canvas starts black.
    explicit Presenter(int width = 640, int height = 480);
    virtual ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // What the window shows (surface format, surface.h). Draw on it, then
    // Flush to show the result.
    QImage& Canvas() { return canvas_; }
    const QImage& Canvas() const { return canvas_; }

    // Shows the canvas as one frame, paced.
    void Flush();

    // The minimum time between two frames (default 16 ms).
    FramePacer& Pacing() { return pacer_; }

    // While held, Flush only notes that the canvas changed; the last release
    // shows it as one frame. Drawing made of several steps that each flush
    // (the picture, then the message band over it) is seen whole, once.
    void Hold() { ++holds_; }
    void Release();

protected:
    // Shows `frame` on the screen before returning.
    virtual void Present(const QImage& frame) = 0;

private:
    QImage canvas_;
    FramePacer pacer_;
    int holds_ = 0;
    bool pending_ = false;  // a Flush came while held
};

// Holds `presenter` for its lifetime (Presenter::Hold).
class FrameHold {
public:
    explicit FrameHold(Presenter& presenter) : presenter_(presenter) { presenter_.Hold(); }
    ~FrameHold() { presenter_.Release(); }
    FrameHold(const FrameHold&) = delete;
    FrameHold& operator=(const FrameHold&) = delete;

private:
    Presenter& presenter_;
};

}  // namespace vr
