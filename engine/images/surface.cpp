#include "surface.h"

#include <algorithm>
#include <cstring>

namespace vr {

bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height * 4 <= kMaxImageBytes;
}

QImage ToSurface(const QImage& image) {
    if (image.isNull() || image.format() == kSurfaceFormat) return image;
    // ARGB32 to RGB32 keeps the colour bytes and sets alpha to opaque; the
    // premultiplied formats are un-premultiplied first by Qt, so go through
    // plain ARGB32 for them.
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32)
        return image.convertToFormat(QImage::Format_ARGB32).convertToFormat(kSurfaceFormat);
    return image.convertToFormat(kSurfaceFormat);
}

QImage ResizeSurface(const QImage& image, int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage source = ToSurface(image);
    if (source.width() == width && source.height() == height) return source;
    QImage out(width, height, kSurfaceFormat);
    if (out.isNull()) return out;
    out.fill(QColor(Qt::black));
    const int rows = std::min(height, source.height());
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, source.width())) * 4;
    for (int y = 0; y < rows; ++y) std::memcpy(out.scanLine(y), source.constScanLine(y), rowBytes);
    return out;
}

}  // namespace vr
