// GCS script containers from untrusted games: the whole path from the gzip
// file through unpacking to the BIN lines.

#include "engine/script/core/TVrBinIO.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vr::TVrBinIO io;
    const auto file = fuzzing::WriteInput("script/fuzz.gcs", data, size);
    vr::TextLines lines;
    io.GCSLoadFile(lines, file);
    return 0;
}
