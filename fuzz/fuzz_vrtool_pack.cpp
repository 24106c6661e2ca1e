// vrtool pack and unpack: the input is a script container, read as GCS,
// BIN and TXT in turn and written as each other form.

#include "fuzz/scratch_folder.h"
#include "tools/vrtool/commands.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

namespace vrtool {

// main.cpp's usage, without its table of commands.
int PrintUsage(std::string_view) { return kExitOk; }

}  // namespace vrtool

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = (fuzzing::ScratchFolder() / "pack").string();
    for (const char* in : {"in.GCS", "in.BIN", "in.TXT"}) {
        fuzzing::WriteInput(std::string("pack/") + in, data, size);
        for (const char* out : {"out.TXT", "out.BIN", "out.GCS"})
            (void)vrtool::RunPack({folder + "/" + in, folder + "/" + out});
    }
    return 0;
}
