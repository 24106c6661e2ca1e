#include "common/platform/fast_exit.h"

#include "common/platform/leak_allowances.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#define VARNELO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNELO_LEAK_CHECK 1
#endif
#endif
#ifdef VARNELO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>

// Checked before Qt takes its font database down: the same allowances as
// the tests make (leak_allowances.h).
extern "C" const char* __lsan_default_suppressions() { return vr::kLeakAllowances; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace vr {

void EndWithoutTeardown(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#ifdef VARNELO_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    // Unlike exit, no destructors of static objects and no atexit handlers:
    // those of Qt and the media libraries are the slow part.
    std::_Exit(code);
}

}  // namespace vr
