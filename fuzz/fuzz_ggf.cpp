// GGF files from untrusted input.

#include "engine/images/image_error.h"
#include "engine/images/TVrGraph.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoded result is dropped. Only ImageError is caught, so an exception of another type
    // still stops the run.
    try {
        vr::TVrGraph::DecodeGGF(QByteArrayView(data, static_cast<qsizetype>(size)));
    } catch (const vr::ImageError&) {}
    return 0;
}
