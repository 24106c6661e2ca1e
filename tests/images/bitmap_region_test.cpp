// The shape of a picture for a shaped window: every pixel not of the
// bottom-left pixel's colour.

#include "engine/images/bitmap_region.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vr;

namespace {

constexpr QRgb kKey = 0xFFFF00FFu;
constexpr QRgb kInk = 0xFF204060u;

// A picture from rows of '.' (key colour) and '#' (other).
QImage Picture(std::initializer_list<const char*> rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(std::strlen(*rows.begin()));
    QImage image(width, height, QImage::Format_RGB888);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, row[x] == '.' ? kKey : kInk);
        ++y;
    }
    return image;
}

}  // namespace

TEST(BitmapRegion, RunsOfPixelsNotOfTheKeyColour) {
    struct Case {
        const char* name;
        QImage picture;
        QRegion expected;
    };
    const Case cases[] = {
        {"one_run", Picture({".#."}), QRegion(1, 0, 1, 1)},
        {"all_key", Picture({"...", "..."}), QRegion()},
        // A hole in the middle and a cut corner; the bottom-left pixel is the key.
        {"holes", Picture({"####", "#..#", "####", ".###"}),
         QRegion(0, 0, 4, 1) + QRegion(0, 1, 1, 1) + QRegion(3, 1, 1, 1) + QRegion(0, 2, 4, 1) + QRegion(1, 3, 3, 1)},
        // The key is the bottom-left colour, whatever it is: here the ink.
        {"key_from_bottom_left", Picture({"..#", "#.."}), QRegion(0, 0, 2, 1) + QRegion(1, 1, 2, 1)},
        {"empty_picture", QImage(), QRegion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CreateBmpRgn(c.picture), c.expected);
        EXPECT_EQ(CreateBmpRgnEx(c.picture), c.expected);
    }
}

TEST(BitmapRegion, AlphaDoesNotMakeAColourDiffer) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0x00FF00FFu);  // the key, fully transparent
    picture.setPixel(1, 0, kKey);         // the same colour, opaque
    EXPECT_TRUE(CreateBmpRgn(picture).isEmpty());
}
