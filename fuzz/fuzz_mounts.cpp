// The optical-disc mount table parser: the input is a /proc/self/mounts text.

#include "common/platform/mounts.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)vr::ParseOpticalMounts(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
