// vrtool info: the input is a game's SYSCFG, with the start-up script the
// same bytes; the game folder's summary is worked out and printed.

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
    fuzzing::WriteInput("info/SYSCFG.TXT", data, size);
    fuzzing::WriteInput("info/script/opn.txt", data, size);
    std::cout.setstate(std::ios::failbit);  // the summary is not wanted
    (void)vrtool::RunInfo({(fuzzing::ScratchFolder() / "info").string()});
    std::cout.clear();
    return 0;
}
