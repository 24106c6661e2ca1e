#include "engine/images/bitmap_region.h"

#include <vector>

namespace vr {

QRegion CreateBmpRgn(const QImage& picture) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const QRgb key = rgb.pixel(0, height - 1) & RGB_MASK;
    // Rows of runs first, then one union: adding rectangles one by one to a
    // region costs far more for a picture of many rows.
    std::vector<QRect> runs;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int x = 0;
        while (x < width) {
            if ((row[x] & RGB_MASK) == key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && (row[x] & RGB_MASK) != key) ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

}  // namespace vr
