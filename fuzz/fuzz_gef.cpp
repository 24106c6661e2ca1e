// GEF files from untrusted input, with either payload.

#include "engine/images/image_error.h"
#include "engine/images/TVrGraph.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QImage image;
    // An ImageError is an ordinary outcome for a malformed file; an exception of another type
    // leaves the function and ends the run.
    try {
        vr::TVrGraph::DecodeGEF(QByteArrayView(data, static_cast<qsizetype>(size)), image);
    } catch (const vr::ImageError&) {}
    return 0;
}
