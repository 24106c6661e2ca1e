/*
 * Shrinks a screen to a fixed small size, and turns such pictures into PNG bytes and back through
 * an in-memory device. Decoding checks the byte count and the raw header first, so the codec runs
 * only on data that announces the expected size; bad input gives a null image, not an exception.
 */
#include "engine/images/thumbnail.h"

#include "engine/images/image_error.h"
#include "engine/images/png_codec.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>

namespace vr {

namespace {

// The PNG signature, then the IHDR chunk: length, type, width, height.
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kHeaderEnd = 24;

// Reads four bytes from `at`; the caller must have checked that they exist. Unsigned bytes keep
// values from 0x80 up, such as the 160 of the width, from being sign-extended.
std::uint32_t BigEndian(const QByteArray& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// The size the header gives, so that no other size is ever decoded.
bool HeaderFits(const QByteArray& bytes) {
    if (static_cast<std::size_t>(bytes.size()) < kHeaderEnd) return false;
    if (std::memcmp(bytes.constData(), kSignature, kSignatureSize) != 0) return false;
    // The type follows the 8 signature bytes and the 4-byte chunk length, hence offset 12.
    if (std::memcmp(bytes.constData() + 12, "IHDR", 4) != 0) return false;
    return BigEndian(bytes, kWidthAt) == kThumbnailWidth && BigEndian(bytes, kHeightAt) == kThumbnailHeight;
}

}  // namespace

QImage MakeThumbnail(const QImage& screen) {
    if (screen.isNull()) return {};
    // The aspect ratio is ignored so that the result has exactly the size HeaderFits demands.
    return screen.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

std::optional<std::string> EncodeThumbnail(const QImage& thumbnail) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string error;
    if (!EncodePng(thumbnail, false, buffer, error)) return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage DecodeThumbnail(const QByteArray& bytes) {
    if (static_cast<std::size_t>(bytes.size()) > kThumbnailFileLimit || !HeaderFits(bytes)) return {};
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    bool interlaced = false;
    try {
        QImage image = DecodePng(buffer, interlaced);
        if (image.width() != kThumbnailWidth || image.height() != kThumbnailHeight) return {};
        // DecodePng may return a Mono or Indexed8 image, so callers get one format whatever the
        // PNG held.
        return image.convertToFormat(QImage::Format_RGB32);
    } catch (const ImageError&) {
        return {};
    }
}

}  // namespace vr
