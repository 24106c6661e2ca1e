/*
 * Moves one PNG picture between a stream or file and the held Bitmap and Interlace flag.
 * LoadFromFile and SaveToFile go through a memory buffer into ReadData and WriteData.
 */
#include "TVrPNG.h"

#include "engine/images/image_error.h"
#include "engine/images/image_files.h"
#include "engine/images/png_codec.h"

#include <QBuffer>

#include <cstring>

namespace vr {

namespace {
constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
}

void TVrPNG::ReadData(QIODevice& stream) {
    bool interlaced = false;
    QImage image = DecodePng(stream, interlaced);
    // Both members are set only after DecodePng has returned, so a throw leaves the old picture
    // and flag.
    Bitmap = image;
    Interlace = interlaced;
}

bool TVrPNG::WriteData(QIODevice& stream) {
    std::string error;
    return EncodePng(Bitmap, Interlace, stream, error);
}

void TVrPNG::LoadFromFile(const std::string& name) {
    auto bytes = ReadImageFile(name);
    if (!bytes) throw ImageError(DisplayName(name), "cannot open the file");
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        ReadData(buffer);
    } catch (const ImageError& e) {
        throw ImageError(DisplayName(name), e.reason());
    }
}

bool TVrPNG::SaveToFile(const std::string& name) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return WriteData(buffer) && WriteImageFile(name, bytes);
}

bool TVrPNG::IsFileType(const std::string& name) {
    auto bytes = ReadImageFile(name, 9);
    // The size test must come before memcmp, which reads 8 bytes whatever the file's length.
    return bytes && bytes->size() >= 8 && std::memcmp(bytes->constData(), kSignature, 8) == 0;
}

}  // namespace vr
