// BIN script containers from untrusted files.

#include "engine/script/core/TVrBinIO.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vr::TextLines lines;
    // The explicit size keeps zero bytes inside the input, which a plain C string would end at.
    vr::TVrBinIO::DecodeBIN(std::string(reinterpret_cast<const char*>(data), size), lines);
    return 0;
}
