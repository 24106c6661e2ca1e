// vrtool info: the input is a game's SYSCFG, with the start-up script the
// same bytes; the game folder's summary is worked out and printed.

#include "fuzz/scratch_folder.h"
#include "tools/vrtool/commands.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

namespace vrtool {

// What main.cpp gives the subcommands.
int Fail(const std::string& message) {
    std::cerr << "vrtool: " << message << '\n';
    return kExitFailure;
}

int FailUsage(const std::string& message) {
    std::cerr << "vrtool: " << message << '\n';
    return kExitUsage;
}

}  // namespace vrtool

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteInput("info/SYSCFG.TXT", data, size);
    fuzzing::WriteInput("info/script/opn.txt", data, size);
    std::cout.setstate(std::ios::failbit);  // the summary is not wanted
    (void)vrtool::RunInfo({(fuzzing::ScratchFolder() / "info").string()});
    std::cout.clear();
    return 0;
}
