/*
 * Encodes pictures as PNG through a QSaveFile, so a failed write leaves the old file in place, and
 * numbers recorded frames.
 */
#include "tools/vrtool/run/frame_files.h"

#include <QSaveFile>

#include <cstdio>

namespace vrtool {

bool SavePng(const QImage& image, const std::string& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool FrameRecorder::Record(const QImage& frame) {
    char name[32];
    // Counted before the write, so a failed frame still uses up its number.
    std::snprintf(name, sizeof name, "/frame-%06d.png", ++count_);
    return SavePng(frame, folder_ + name);
}

}  // namespace vrtool
