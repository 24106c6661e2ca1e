/*
 * Compares two images pixel by pixel and makes repeatable noise images to feed such comparisons.
 * Sizes are checked first, then both inputs are converted to RGB32 so that one loop serves every
 * format, and the scan goes row by row and stops at the first pixel out of tolerance.
 */
#include "tests/images/image_compare.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace vrtest {

std::string ImageDifference(const QImage& actual, const QImage& expected, int tolerance) {
    if (actual.size() != expected.size()) {
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + ", expected " +
               std::to_string(expected.width()) + "x" + std::to_string(expected.height());
    }
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Dropping the alpha byte also keeps the %06x output below at six digits.
            const QRgb pa = a.pixel(x, y) & 0xFFFFFF;
            const QRgb pe = e.pixel(x, y) & 0xFFFFFF;
            const bool near = std::abs(qRed(pa) - qRed(pe)) <= tolerance &&
                              std::abs(qGreen(pa) - qGreen(pe)) <= tolerance &&
                              std::abs(qBlue(pa) - qBlue(pe)) <= tolerance;
            if (!near) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %06x, expected %06x", x, y, pa, pe);
                return text;
            }
        }
    }
    return "";
}

QImage PatternImage(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    // The standard fixes this generator's sequence, so a seed gives the same pixels on every
    // platform.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    return image;
}

}  // namespace vrtest
