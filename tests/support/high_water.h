#pragma once
// The process's resident high-water mark, and setting it back to what is
// resident now, so that a test sees its own peak whatever ran before it.

#include <cstdlib>
#include <fstream>
#include <string>

namespace vrtest {

// VmHWM in KiB; -1 when the kernel does not tell.
inline long HighWaterKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

inline bool ResetHighWater() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

}  // namespace vrtest
