/*
 * Answers whether wide pixel loops may run, from processor support and a switch.
 */
#include "engine/render/wide_kernels.h"

namespace vr {

namespace {
bool wideKernelsAllowed = true;
}  // namespace

bool WideKernels() {
#if defined(__x86_64__) && defined(__GNUC__)
    // Probed once; the switch is read afresh each call.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && wideKernelsAllowed;
#else
    return false;
#endif
}

void AllowWideKernels(bool allowed) { wideKernelsAllowed = allowed; }

}  // namespace vr
