#pragma once
// Pictures a headless run writes: screen shots and the numbered frames.

#include <QImage>

#include <string>

namespace vrtool {

// Writes `image` as a PNG file, replacing `path` only once it is complete.
bool SavePng(const QImage& image, const std::string& path);

// Every presented frame as DIR/frame-000001.png, frame-000002.png, ...
class FrameRecorder {
public:
    explicit FrameRecorder(std::string folder) : folder_(std::move(folder)) {}
    bool Record(const QImage& frame);
    int Count() const { return count_; }

private:
    std::string folder_;
    int count_ = 0;
};

}  // namespace vrtool
