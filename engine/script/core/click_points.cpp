// Arming and disarming click points, as the interpreter's reset and
// "<<select_ex" need it. The click point subsystem frees its chain and image
// in StopSensiteviClickPoint once it has them.

#include "engine/script/core/script_core.h"

namespace vr {

void ScriptCore::StartSensitiveClickPoint() {
    if (ClickPoints.ClickPointMode != 0) ClickPoints.ClickSensitive = true;
}

void ScriptCore::StopSensiteviClickPoint() {
    ClickPoints.ClickSensitive = false;
    ClickPoints.ClickPointMode = 0;
}

}  // namespace vr
