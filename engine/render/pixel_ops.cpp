// Raw pixel operations of the compositor.

#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"

#include <algorithm>
#include <vector>

namespace vr {

namespace {

// A 24-bit picture as the old device-independent bitmaps kept it: rows
// bottom-up, blue, green, red, each row padded to a multiple of 4 bytes.
struct PackedBgr {
    int Width = 0;
    int Height = 0;
    // Bytes from one row to the next, padding included.
    std::int64_t Stride = 0;
    std::vector<std::uint8_t> Bytes;
};

// Rounds up to a multiple of 4: width 5 needs 15 bytes and gets 16. Widened first so that the
// product cannot overflow an int.
std::int64_t PackedStride(int width) { return (std::int64_t{width} * 3 + 3) / 4 * 4; }

// Reads four bytes a pixel, so the image must already be in a 32-bit format; alpha is dropped.
PackedBgr Pack(const QImage& image) {
    PackedBgr packed;
    packed.Width = image.width();
    packed.Height = image.height();
    packed.Stride = PackedStride(packed.Width);
    packed.Bytes.assign(static_cast<std::size_t>(packed.Stride * packed.Height), 0);
    for (int y = 0; y < packed.Height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Turns the picture over: with height 4, image row 0 lands in packed row 3.
        std::uint8_t* out = packed.Bytes.data() + packed.Stride * (packed.Height - 1 - y);
        for (int x = 0; x < packed.Width; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
            out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
            out[3 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
        }
    }
    return packed;
}

// `image` must be at least the packed size; its pixels come out fully opaque.
void Unpack(const PackedBgr& packed, QImage& image) {
    for (int y = 0; y < packed.Height; ++y) {
        const std::uint8_t* in = packed.Bytes.data() + packed.Stride * (packed.Height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < packed.Width; ++x) out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    }
}

}  // namespace

void TVrSprite::FillBitmap(QImage& bitmap, std::uint32_t color) {
    if (bitmap.isNull()) return;
    // A picture shared with another (the blank screen, a copy not yet drawn
    // on) would be copied first only to be painted over.
    if (!bitmap.isDetached()) {
        // Replaces only this handle's picture; the others sharing the old one keep it.
        bitmap = SolidSurface(bitmap.width(), bitmap.height(), ColorToRgb(color));
        return;
    }
    MakeSurface(bitmap);
    bitmap.fill(ColorToRgb(color));
}

void TVrSprite::DrawMaskedImage(std::int32_t x, std::int32_t y, QImage& destination, const QImage& source,
                                std::uint32_t key) {
    if (destination.isNull() || source.isNull()) return;
    MakeSurface(destination);
    const QImage from = ToSurface(source);
    const QRgb transparent = ColorToRgb(key);
    // Clips in source coordinates: y = -5 starts at source row 5, and y = 80 on a destination 100
    // high ends before row 20. With no overlap the end is not above the start and the loops do
    // nothing. 64 bits keep negating the lowest int32 from overflowing.
    const std::int64_t firstRow = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t lastRow = std::min<std::int64_t>(from.height(), std::int64_t{destination.height()} - y);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t lastColumn = std::min<std::int64_t>(from.width(), std::int64_t{destination.width()} - x);
    for (std::int64_t row = firstRow; row < lastRow; ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(static_cast<int>(row)));
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(static_cast<int>(row + y)));
        for (std::int64_t column = firstColumn; column < lastColumn; ++column) {
            // Alpha was forced to opaque above, so the source's own alpha plays no part in the
            // comparison.
            const QRgb pixel = in[column] | 0xFF000000u;
            // A select rather than a branch, so the loop vectorises.
            out[column + x] = pixel != transparent ? pixel : out[column + x];
        }
    }
}

void TVrSprite::DrawHalfToneImage(std::int32_t offset, Presenter*, QImage& target, const QImage& overlay) {
    if (target.isNull() || overlay.isNull()) return;
    MakeSurface(target);
    PackedBgr to = Pack(target);
    const PackedBgr from = Pack(ToSurface(overlay));
    // Packed rows count from the bottom, so this puts the overlay's top on image row offset + 1:
    // target 480, overlay 100 and offset 0 start at packed row 379. The bytes are then walked as
    // one flat run, so rows line up only when both strides are equal.
    const std::int64_t start = to.Stride * (std::int64_t{to.Height} - from.Height - (std::int64_t{offset} + 1));
    const std::int64_t targetSize = static_cast<std::int64_t>(to.Bytes.size());
    // Only the overlay bytes that land inside the target array take part.
    const std::int64_t first = std::max<std::int64_t>(0, -start);
    // Drops overlay bytes past the target's end, which are its topmost rows; a negative `start`
    // drops the lowest ones instead.
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(from.Bytes.size()), targetSize - start);
    for (std::int64_t k = first; k < last; ++k) {
        std::uint8_t& byte = to.Bytes[static_cast<std::size_t>(start + k)];
        // The sum is an int, so it cannot wrap, and halves round down: 255 and 100 give 177.
        // Padding bytes are averaged too, but Unpack ignores them.
        byte = static_cast<std::uint8_t>((byte + from.Bytes[static_cast<std::size_t>(k)]) / 2);
    }
    Unpack(to, target);
}

}  // namespace vr
