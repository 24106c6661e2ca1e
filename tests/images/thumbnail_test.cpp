// Thumbnails of saves: the screen made 160 x 120 and back through libpng,
// and every kind of damaged file refused without a crash.

#include "engine/images/thumbnail.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include <string>

using namespace vr;

namespace {

// Left half red, right half blue, as a 640 x 480 screen.
QImage Screen() {
    QImage screen(640, 480, QImage::Format_RGB32);
    QPainter painter(&screen);
    painter.fillRect(0, 0, 320, 480, QColor(200, 40, 40));
    painter.fillRect(320, 0, 320, 480, QColor(40, 40, 200));
    return screen;
}

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// `picture` as a PNG written by Qt's own writer (not ours).
QByteArray QtPng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(Thumbnail, ScreenBecomesA160By120PngAndReadsBack) {
    const QImage thumbnail = MakeThumbnail(Screen());
    ASSERT_EQ(thumbnail.size(), QSize(kThumbnailWidth, kThumbnailHeight));
    const auto png = EncodeThumbnail(thumbnail);
    ASSERT_TRUE(png);
    EXPECT_LT(png->size(), kThumbnailFileLimit);
    const QImage read = DecodeThumbnail(Bytes(*png));
    ASSERT_EQ(read.size(), QSize(160, 120));
    EXPECT_EQ(read.pixel(10, 60), qRgb(200, 40, 40));
    EXPECT_EQ(read.pixel(150, 60), qRgb(40, 40, 200));
    // Scaled smoothly: columns of black and white become grey, where
    // picking pixels would keep one of them.
    QImage stripes(640, 480, QImage::Format_RGB32);
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 480; ++y) stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    const int grey = qRed(MakeThumbnail(stripes).pixel(80, 60));
    EXPECT_GT(grey, 64);
    EXPECT_LT(grey, 192);
    EXPECT_TRUE(MakeThumbnail(QImage()).isNull());
}

TEST(Thumbnail, DamagedFilesGiveNoPicture) {
    const std::string good = *EncodeThumbnail(MakeThumbnail(Screen()));
    QImage wide(161, 120, QImage::Format_RGB32);
    wide.fill(Qt::white);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"zero-length", QByteArray()},
        {"truncated", Bytes(good.substr(0, good.size() / 2))},
        {"header only", Bytes(good.substr(0, 33))},
        {"a byte changed inside", Bytes(flipped)},
        {"another format (BMP)", QByteArray("BM") + QByteArray(1000, '\0')},
        {"another size", QtPng(wide)},
        {"larger than any thumbnail", Bytes(good) + QByteArray(static_cast<qsizetype>(kThumbnailFileLimit), '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodeThumbnail(c.bytes).isNull());
    }
    // Qt's own PNG of the right size is a thumbnail too.
    QImage right(160, 120, QImage::Format_RGB32);
    right.fill(Qt::green);
    EXPECT_EQ(DecodeThumbnail(QtPng(right)).pixel(5, 5), qRgb(0, 255, 0));
}
