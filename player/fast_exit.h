#pragma once
// Ending the player without destroying its objects one by one.

#include "common/platform/fast_exit.h"

namespace brisel {

// False while the program holds something that only an orderly end hands
// on: the clipboard's text (given to the desktop's clipboard manager when
// the application object goes).
bool MayEndWithoutTeardown();

// Flushes the streams (the text hook and the debug log write there) and
// ends the process at once.
using vr::EndWithoutTeardown;

}  // namespace brisel
