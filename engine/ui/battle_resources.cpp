/*
 * Maps a digit or mark number to a picture under one resource prefix and loads it; a number out of
 * range and a failed load both give a null QImage.
 */
#include "engine/ui/battle_resources.h"

#include "engine/render/blit.h"
#include "engine/ui/pictures/battle_picture_names.h"
#include "engine/ui/pictures/battle_pictures.h"

namespace vr::ui {

namespace {

// A resource as a working surface; null when it is not there.
QImage Load(const QString& file) {
    QImage image(QString(pictures::kBattleResources) + file);
    // A null image skips the conversion, so isNull() still reports the failed load.
    if (!image.isNull()) MakeSurface(image);
    return image;
}

}  // namespace

QImage TimeDigitPicture(int digit) {
    if (digit < 0 || digit > 9) return {};
    return Load(pictures::TimeDigitFile(digit));
}

QImage TimeNonePicture() { return Load(pictures::kTimeNoneFile); }

QImage HPMarkPicture(int mark) {
    if (mark < 1 || mark > pictures::kHPMarks) return {};
    return Load(pictures::HPMarkFile(mark));
}

QImage TargetPicture() { return Load(pictures::kTargetFile); }

}  // namespace vr::ui
