/*
 * Translates between PNG headers and bitmap pixel formats through one table searched in both
 * directions. Reading looks up a header to get a format; writing classifies a QImage, compares its
 * colour table with a grey ramp, and takes both answers back to the table for a header.
 */
#include "png_pixel_formats.h"

namespace vr {

// Row order settles ties: depth 8, type 2 reads as pf24bit because that row comes first, and the
// three rows after it serve only the search by format. Likewise pf4bit gives 4, 3 unless
// monochrome skips ahead to 4, 0.
const PixelFormatRow PixelFormatTable[] = {
    {4, 3, PixelFormat::pf4bit},   {8, 3, PixelFormat::pf8bit},     {8, 2, PixelFormat::pf24bit},
    {8, 2, PixelFormat::pf16bit},  {8, 2, PixelFormat::pf15bit},    {8, 2, PixelFormat::pf32bit},
    {1, 0, PixelFormat::pf1bit},   {4, 0, PixelFormat::pf4bit},     {8, 0, PixelFormat::pf8bit},
    {16, 0, PixelFormat::pf32bit}, {-1, -1, PixelFormat::pfCustom},
};

void GetPixelFormat(PixelFormat& format, bool& monochrome, std::int32_t depth, std::int32_t colorType) {
    format = PixelFormat::pfCustom;
    // Taken before type 4 is folded into 0, so grey with alpha is not monochrome.
    monochrome = colorType == 0;
    if (colorType == 6) colorType = 2;
    if (colorType == 4) colorType = 0;
    for (const PixelFormatRow* row = PixelFormatTable; row->depth != -1; ++row) {
        if (row->depth == depth && row->colorType == colorType) {
            format = row->format;
            return;
        }
    }
}

void GetDepthColorType(PixelFormat format, bool monochrome, std::int32_t& depth, std::int32_t& colorType) {
    depth = 8;
    colorType = 2;
    for (const PixelFormatRow* row = PixelFormatTable; row->depth != -1; ++row) {
        if (row->format == format && (!monochrome || row->colorType == 0)) {
            depth = row->depth;
            colorType = row->colorType;
            return;
        }
    }
}

PixelFormat PixelFormatOf(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: return PixelFormat::pf1bit;
        case QImage::Format_Indexed8: return image.colorCount() <= 16 ? PixelFormat::pf4bit : PixelFormat::pf8bit;
        case QImage::Format_RGB555: return PixelFormat::pf15bit;
        case QImage::Format_RGB16: return PixelFormat::pf16bit;
        case QImage::Format_RGB32:
        case QImage::Format_RGB888:
        case QImage::Format_BGR888: return PixelFormat::pf24bit;
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBA8888_Premultiplied: return PixelFormat::pf32bit;
        default: return PixelFormat::pfCustom;
    }
}

QList<QRgb> GreyRamp(int depth) {
    const int levels = 1 << depth;
    QList<QRgb> ramp;
    ramp.reserve(levels);
    for (int i = 0; i < levels; ++i) {
        // For depth 4, level 1 is 255 / 15 = 17 and level 15 is 255. Depth must be at least 1, or
        // this divides by zero.
        const int v = i * 255 / (levels - 1);
        ramp.push_back(qRgb(v, v, v));
    }
    return ramp;
}

bool IsMonochrome(const QImage& image) {
    switch (PixelFormatOf(image)) {
        case PixelFormat::pf1bit: return image.colorTable() == GreyRamp(1);
        // A table of fewer than 16 greys fails here and is written as a palette.
        case PixelFormat::pf4bit: return image.colorTable() == GreyRamp(4);
        case PixelFormat::pf8bit: return image.colorTable() == GreyRamp(8);
        default: return false;
    }
}

}  // namespace vr
