#include "bmp_codec.h"

#include "engine/images/image_error.h"
#include "engine/images/surface.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vr {

namespace {

std::uint32_t U16(QByteArrayView b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}

std::uint32_t U32(QByteArrayView b, qsizetype at) { return U16(b, at) | U16(b, at + 2) << 16; }

constexpr qsizetype kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV2HeaderSize = 52;  // info header + RGB masks
constexpr std::uint32_t kV3HeaderSize = 56;  // info header + RGB and alpha masks
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

void PutU32(QByteArray& b, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Qt's reader knows the 40-byte info header with the colour masks after it,
// but not the 52- and 56-byte headers that carry the masks inside (written by
// image editors for 16- and 32-bit files). Rewrites such a file into the
// 40-byte form: the RGB masks follow the header, the alpha mask is dropped
// (pixels keep no alpha here anyway). Other files come back empty.
QByteArray WithInfoHeader(QByteArrayView b) {
    if (b.size() < kFileHeaderSize + 4) return {};
    const std::uint32_t headerSize = U32(b, kFileHeaderSize);
    if (headerSize != kV2HeaderSize && headerSize != kV3HeaderSize) return {};
    if (b.size() < kFileHeaderSize + headerSize) return {};
    const bool masks = U32(b, 30) == kBitFields;
    const qsizetype keep = kFileHeaderSize + kInfoHeaderSize + (masks ? 12 : 0);
    const qsizetype dropped = kFileHeaderSize + headerSize - keep;
    QByteArray out = b.first(keep).toByteArray();
    out += b.sliced(kFileHeaderSize + headerSize).toByteArray();
    PutU32(out, kFileHeaderSize, kInfoHeaderSize);
    const std::uint32_t offBits = U32(b, 10);
    if (offBits >= kFileHeaderSize + headerSize) PutU32(out, 10, offBits - static_cast<std::uint32_t>(dropped));
    return out;
}

// What the header promises, as far as needed to give the reader a zeroed
// image of the size and format it will produce, and to see a file whose
// pixel rows are cut short.
struct BmpLayout {
    int width = 0;
    int height = 0;  // absolute; top-down files store a negative height
    QImage::Format format = QImage::Format_RGB32;
    qint64 pixelStart = 0;
    qint64 pixelBytes = -1;  // -1 for run-length data, whose size is not known in advance
};

bool ReadLayout(QByteArrayView b, BmpLayout& layout) {
    if (b.size() < kFileHeaderSize + 4 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offBits = U32(b, 10);
    const std::uint32_t headerSize = U32(b, kFileHeaderSize);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = kRgb, colorsUsed = 0;
    if (headerSize == kCoreHeaderSize) {
        if (b.size() < kFileHeaderSize + kCoreHeaderSize) return false;
        width = static_cast<std::int16_t>(U16(b, 18));
        height = static_cast<std::int16_t>(U16(b, 20));
        bits = U16(b, 24);
    } else {
        if (headerSize < kInfoHeaderSize || b.size() < kFileHeaderSize + kInfoHeaderSize) return false;
        width = static_cast<std::int32_t>(U32(b, 18));
        height = static_cast<std::int32_t>(U32(b, 22));
        bits = U16(b, 28);
        compression = U32(b, 30);
        colorsUsed = U32(b, 46);
    }
    height = std::llabs(height);
    if (width <= 0 || height <= 0 || !ImageSizeAllowed(width, height)) return false;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);

    qint64 tableEnd = kFileHeaderSize + headerSize;
    if (bits <= 8) {
        layout.format = bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
        const std::uint32_t colors = colorsUsed ? colorsUsed : 1u << bits;
        tableEnd += static_cast<qint64>(colors) * (headerSize == kCoreHeaderSize ? 3 : 4);
    } else {
        // 16, 24 and 32 bits become RGB32, or ARGB32 when an alpha mask is
        // given (then the reader makes its own image; the row check below
        // still holds).
        layout.format = QImage::Format_RGB32;
        if (compression == kBitFields && headerSize == kInfoHeaderSize) tableEnd += 12;
    }
    layout.pixelStart = std::max<qint64>(offBits, tableEnd);
    if (compression == kRle4 || compression == kRle8) {
        layout.pixelBytes = -1;
    } else {
        const qint64 stride = ((static_cast<qint64>(width) * bits + 31) / 32) * 4;
        layout.pixelBytes = stride * height;
    }
    return true;
}

}  // namespace

QImage DecodeBmp(QByteArrayView bytes) {
    const QByteArray rewritten = WithInfoHeader(bytes);
    if (!rewritten.isEmpty()) bytes = rewritten;
    BmpLayout layout;
    if (!ReadLayout(bytes, layout)) throw ImageError("", "not a BMP file, or a BMP of impossible size");
    if (layout.pixelBytes >= 0 && bytes.size() < layout.pixelStart + layout.pixelBytes)
        throw ImageError("", "the BMP file is cut short");

    // Qt's reader fills the image it is given when size and format match and
    // leaves pixels that a run-length stream skips untouched: hand it a zeroed
    // one so that every pixel is defined.
    QImage image(layout.width, layout.height, layout.format);
    if (image.isNull()) throw ImageError("", "the BMP image is too large");
    image.fill(layout.format == QImage::Format_RGB32 ? 0xFF000000u : 0u);  // black, or palette entry 0
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    if (!reader.read(&image) || image.isNull()) {
        throw ImageError("", "not a BMP file the reader accepts (" + reader.errorString().toStdString() + ")");
    }
    return ToSurface(image);
}

QByteArray EncodeBmp(const QImage& image) {
    if (image.isNull()) return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image.hasAlphaChannel() ? ToSurface(image) : image)) return {};
    return out;
}

}  // namespace vr
