#pragma once
// The presenter's test double: keeps every frame it is asked to show, with
// the tick-clock time it was shown at.

#include "common/platform/clock.h"
#include "engine/render/presenter.h"

#include <QImage>

#include <cstdint>
#include <limits>
#include <vector>

namespace vrtest {

class RecordingPresenter : public vr::Presenter {
public:
    explicit RecordingPresenter(int width = 640, int height = 480) : Presenter(width, height) {}

    struct Frame {
        QImage Image;  // null past KeepImages
        std::uint32_t Time;
    };

    std::vector<Frame> Frames;
    // How many frames keep their picture (long fades need only the count).
    std::size_t KeepImages = std::numeric_limits<std::size_t>::max();

    std::size_t Count() const { return Frames.size(); }
    const QImage& FrameImage(std::size_t i) const { return Frames.at(i).Image; }
    const QImage& Last() const { return last_; }
    void Reset() {
        Frames.clear();
        last_ = QImage();
    }

protected:
    void Present(const QImage& frame) override {
        const QImage copy = frame.copy();
        Frames.push_back({Frames.size() < KeepImages ? copy : QImage(), vr::Clock().Now()});
        last_ = copy;
    }

private:
    QImage last_;
};

}  // namespace vrtest
