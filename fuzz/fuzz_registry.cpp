// Registry files from an untrusted registry folder: the input is the file
// of the current user's key, and the player's values are read from it.

#include "common/platform/registry.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ScratchFolder();
    using vr::registry::Root;
    fuzzing::WriteInput(vr::registry::FileOf(Root::CurrentUser), data, size);
    constexpr const char* kKey = "Software\\Fuzz\\Game";
    (void)vr::registry::KeyExists(Root::CurrentUser, kKey);
    for (const char* name : {"FirstRun", "Left", "VoiceMode", "SoundFont", "ScriptPath"}) {
        (void)vr::registry::ReadInt(Root::CurrentUser, kKey, name);
        (void)vr::registry::ReadString(Root::CurrentUser, kKey, name);
    }
    return 0;
}
