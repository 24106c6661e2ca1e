// TXT script containers from untrusted games, found by name as the
// interpreter finds them.

#include "engine/script/core/TVrBinIO.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vr::TVrBinIO io;
    const auto file = fuzzing::WriteInput("script/fuzz.txt", data, size);
    vr::TextLines lines;
    io.LoadScriptData(lines, (file.parent_path() / "FUZZ").string());
    return 0;
}
