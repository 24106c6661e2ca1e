#pragma once
// Reads the pixel text of an SNG dump (the text form of a PNG that PngSuite
// ships beside each image) into RGB colours, so that decoded pixels can be
// checked against it.

#include <QImage>

#include <filesystem>
#include <optional>

namespace vrtest {

// The image an SNG file describes, as RGB32 (alpha dropped, 16-bit samples
// cut to their high byte), or nothing when its pixel text cannot be read
// (packed 1- and 2-bit palette rows are not supported).
std::optional<QImage> ReadSng(const std::filesystem::path& file);

}  // namespace vrtest
