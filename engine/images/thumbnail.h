#pragma once
// The pictures of saves: the 640 x 480 screen made 160 x 120, smoothly, and
// kept as a PNG beside the save. Reading one refuses anything that is not a
// whole PNG of exactly that size, before any pixel is decoded.

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <optional>
#include <string>

namespace vr {

inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 120;
// More than a 160 x 120 PNG of 24-bit pixels takes even without compression.
inline constexpr std::size_t kThumbnailFileLimit = 128 * 1024;

// `screen` scaled smoothly to 160 x 120 (24-bit); null for a null screen.
QImage MakeThumbnail(const QImage& screen);

// The PNG bytes of `thumbnail`; nothing when it cannot be encoded.
std::optional<std::string> EncodeThumbnail(const QImage& thumbnail);

// The picture of the PNG `bytes`; null when they are not a PNG, are damaged,
// cut short or of another size than 160 x 120.
QImage DecodeThumbnail(const QByteArray& bytes);

}  // namespace vr
