#pragma once
// Windows BMP files through Qt's own BMP reader and writer: header versions
// from OS/2 1.x to V5, 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4, RLE8 and
// bit-field masks, bottom-up and top-down rows.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

namespace vr {

// Decodes a whole BMP file held in `bytes` into a surface (surface.h).
// Throws ImageError (without a file name) when the bytes are not a BMP file
// the reader accepts or when the pixel rows are cut short. Every pixel of the
// result is defined: rows a run-length stream leaves out are palette entry 0.
QImage DecodeBmp(QByteArrayView bytes);

// The bytes of a BMP file holding `image` (palette images keep their
// palette, everything else is written with 24 bits per pixel). Empty when
// the image is null or cannot be encoded.
QByteArray EncodeBmp(const QImage& image);

}  // namespace vr
