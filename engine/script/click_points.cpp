// Arming and disarming click points, as the interpreter's reset and
// "<<select_ex" need it. The click point subsystem frees its chain and image
// in StopSensiteviClickPoint once it has them.

#include "engine/script/TVrScript.h"

namespace vr {

void TVrScript::StartSensitiveClickPoint() {
    if (ClickPoints.ClickPointMode != 0) ClickPoints.ClickSensitive = true;
}

void TVrScript::StopSensiteviClickPoint() {
    ClickPoints.ClickSensitive = false;
    ClickPoints.ClickPointMode = 0;
}

}  // namespace vr
