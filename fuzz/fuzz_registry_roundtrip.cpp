// The registry file written back after a damaged one was read: the input is
// the current user's file; the player's values are read, written (alone and
// in a batch) and must read back as written, whatever else the file held.

#include "common/platform/registry.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vr::registry::Root;
    fuzzing::WriteInput(vr::registry::FileOf(Root::CurrentUser), data, size);
    constexpr const char* kKey = "Software\\Fuzz\\Game";
    (void)vr::registry::ReadInt(Root::CurrentUser, kKey, "Left");
    (void)vr::registry::ReadString(Root::CurrentUser, kKey, "SoundFont");
    const bool wrote = vr::registry::WriteInt(Root::CurrentUser, kKey, "Left", 1234);
    {
        vr::registry::WriteBatch batch;
        vr::registry::WriteString(Root::CurrentUser, kKey, "SoundFont", "a\\b.sf2");
        vr::registry::WriteInt(Root::CurrentUser, kKey, "VoiceMode", -2);
    }
    if (!wrote) return 0;
    if (vr::registry::ReadInt(Root::CurrentUser, kKey, "Left") != 1234) std::abort();
    if (vr::registry::ReadString(Root::CurrentUser, kKey, "SoundFont") != "a\\b.sf2") std::abort();
    if (vr::registry::ReadInt(Root::CurrentUser, kKey, "VoiceMode") != -2) std::abort();
    return 0;
}
