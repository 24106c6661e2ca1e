#pragma once
// The bitmap the engine draws on: a QImage in one fixed 24-bit colour format.
// It is stored as QImage::Format_RGB32 (0xFFRRGGBB per pixel; the top byte is
// padding and always 0xFF), the format QPainter draws fastest on and compares
// as one 32-bit word. Colours in game data are 0x00BBGGRR numbers (red in the
// low byte); ColorToRgb and RgbToColor turn one into the other.

#include <QImage>

#include <cstdint>

namespace vr {

inline constexpr QImage::Format kSurfaceFormat = QImage::Format_RGB32;

// The largest image any reader will allocate: 32767 pixels a side and
// 64 MiB of surface (16 million pixels, far beyond any game screen). Bigger
// sizes in a file header are taken as damage.
inline constexpr int kMaxImageSide = 32767;
inline constexpr std::int64_t kMaxImageBytes = 64LL * 1024 * 1024;

bool ImageSizeAllowed(std::int64_t width, std::int64_t height);

// `image` in the surface format (a no-op for a surface); alpha is dropped,
// palette and packed images are expanded. A null image stays null.
QImage ToSurface(const QImage& image);

// A surface of `width` x `height` holding `image` at its top-left corner: cut
// at the right and bottom, or extended with black. A zero side gives a null
// image.
QImage ResizeSurface(const QImage& image, int width, int height);

constexpr QRgb ColorToRgb(std::uint32_t color) {
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

constexpr std::uint32_t RgbToColor(QRgb rgb) { return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16); }

}  // namespace vr
