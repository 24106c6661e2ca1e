#pragma once
// libpng driven through stream callbacks, so that a PNG stream can start at
// any position of a device (a GEF file's payload starts at offset 12).

#include <QIODevice>
#include <QImage>

#include <string>

namespace vr {

// Decodes the PNG stream at the device's position. The result takes the form
// the pixel-format table gives (png_pixel_formats.h): Mono for 1-bit grey,
// Indexed8 for 4- and 8-bit palette and grey images (grey ones with a grey
// ramp palette), RGB32 for 8-bit colour and 16-bit grey (alpha dropped,
// 16-bit samples cut to 8). Throws ImageError (without a file name) when the
// stream is damaged, ends early or holds a format with no bitmap form;
// nothing decoded so far survives.
QImage DecodePng(QIODevice& stream, bool& interlaced);

// Encodes `image` at the device's position. False, with `error` set, when
// libpng or the device fails; the device may then hold part of a stream.
bool EncodePng(const QImage& image, bool interlace, QIODevice& stream, std::string& error);

}  // namespace vr
