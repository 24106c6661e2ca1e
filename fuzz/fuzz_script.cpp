// Scenario scripts from untrusted files: the lines become one script and the
// interpreter plays it for a number of ticks, taking every choice and click.

#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/script_session.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Commands that write data files write them below a scratch folder.
    fuzzing::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScriptSession* const session = new fuzzing::ScriptSession(fuzzing::ScratchFolder() / "game");
    session->Play(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
