// BMP files from untrusted input, through the same path as BMPLoadFile.

#include "engine/images/image_error.h"
#include "engine/images/bmp_codec.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vr::DecodeBmp(QByteArrayView(data, static_cast<qsizetype>(size)));
    } catch (const vr::ImageError&) {}
    return 0;
}
