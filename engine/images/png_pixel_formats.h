#pragma once
// How a PNG header (bit depth, colour type) maps onto a bitmap pixel format
// and back, and which QImage form each pixel format takes here.

#include <QImage>

#include <cstdint>

namespace vr {

enum class PixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

struct PixelFormatRow {
    std::int32_t depth;
    std::int32_t colorType;
    PixelFormat format;
};

// Searched from the top, first match wins; ends with a row of -1, -1, custom.
extern const PixelFormatRow PixelFormatTable[];

// The pixel format for a PNG header; custom when none fits. `monochrome` is
// set for colour type 0 (plain grey). An alpha channel does not count for
// the format: colour type 6 is looked up as 2 and 4 as 0.
void GetPixelFormat(PixelFormat& format, bool& monochrome, std::int32_t depth, std::int32_t colorType);

// The PNG header for a pixel format; 8-bit RGB when no row fits.
void GetDepthColorType(PixelFormat format, bool monochrome, std::int32_t& depth, std::int32_t& colorType);

// The pixel format a QImage stands for. Palette images with at most 16
// colours are 4-bit (QImage holds them one byte a pixel); the surface format
// RGB32 is 24-bit (its fourth byte is padding); formats with a real alpha
// channel are 32-bit.
PixelFormat PixelFormatOf(const QImage& image);

// True for a palette image whose colour table is exactly the grey ramp of its
// depth: black and white for 1 bit, 16 levels for 4 bits, 256 for 8 bits.
bool IsMonochrome(const QImage& image);

// The grey ramp of 2^depth levels, black first.
QList<QRgb> GreyRamp(int depth);

}  // namespace vr
