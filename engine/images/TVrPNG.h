#pragma once
// TVrPNG: turns a PNG stream into a bitmap and a bitmap into a PNG stream,
// through libpng with stream callbacks, so that a stream may start anywhere
// in a file. One adapter holds one bitmap; the image loader makes one per
// file.

#include "engine/images/png_pixel_formats.h"

#include <QIODevice>
#include <QImage>

#include <cstdint>
#include <string>

namespace vr {

class TVrPNG {
public:
    // After decoding: the stream was interlaced (Adam7). Before encoding:
    // write interlaced.
    bool Interlace = false;

    void LoadFromStream(QIODevice& stream) { ReadData(stream); }
    bool SaveToStream(QIODevice& stream) { return WriteData(stream); }

    // Decodes the PNG stream at the device's position into the bitmap (its
    // form: png_codec.h). Throws ImageError when the stream is damaged, ends
    // early or holds a format with no bitmap form (1- and 2-bit palette, 2-bit
    // grey, 16-bit colour); the bitmap is then unchanged.
    void ReadData(QIODevice& stream);
    // Encodes the bitmap at the device's position; false when there is no
    // bitmap or libpng or the device fails.
    bool WriteData(QIODevice& stream);

    // Reads the whole file `name` (a game-data path, found without regard to
    // letter case) and decodes it. Throws ImageError naming the file when it
    // cannot be opened or decoded.
    void LoadFromFile(const std::string& name);
    // Writes the bitmap to `name`, replacing the file only once the stream is
    // complete; false on failure.
    bool SaveToFile(const std::string& name);
    // True when `name` exists and begins with the 8-byte PNG signature.
    static bool IsFileType(const std::string& name);

    const QImage& GetBitmap() const { return Bitmap; }
    void SetBitmap(const QImage& image) { Bitmap = image; }
    std::int32_t GetWidth() const { return Bitmap.width(); }
    std::int32_t GetHeight() const { return Bitmap.height(); }
    QList<QRgb> GetPalette() const { return Bitmap.colorTable(); }
    void SetPalette(const QList<QRgb>& palette) { Bitmap.setColorTable(palette); }

    static void GetPixelFormat(PixelFormat& format, bool& monochrome, std::int32_t depth, std::int32_t colorType) {
        vr::GetPixelFormat(format, monochrome, depth, colorType);
    }
    static void GetDepthColorType(PixelFormat format, bool monochrome, std::int32_t& depth, std::int32_t& colorType) {
        vr::GetDepthColorType(format, monochrome, depth, colorType);
    }

private:
    QImage Bitmap;
};

}  // namespace vr
