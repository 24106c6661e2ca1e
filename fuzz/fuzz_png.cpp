// PNG streams from untrusted input, decoded by TVrPNG from a stream position
// past the start, as a GEF payload is.

#include "engine/images/image_error.h"
#include "engine/images/TVrPNG.h"
#include "fuzz/fuzz_entry.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(3, 'x');
    bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(3);
    vr::TVrPNG png;
    try {
        png.ReadData(buffer);
    } catch (const vr::ImageError&) {}
    return 0;
}
