/*
 * An environment variable that is set but empty counts as not set; one non-empty variable is
 * enough.
 */
#include "common/platform/display_check.h"

#include <cstdlib>

namespace vr {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayExpected() { return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

}  // namespace vr
