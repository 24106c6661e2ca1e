/*
 * Feeds text attribute values from Persist to the interpreter.
 */
#include "engine/script/TVrScript.h"

namespace vr {

TVrScript::TVrScript() {
    // Captures this, so the hook must not outlive the interpreter.
    Persist.TextAttributeHook = [this](const char* value) { GetDrawTextAttribute(value); };
}

}  // namespace vr
