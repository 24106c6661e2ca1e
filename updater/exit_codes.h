#pragma once
// Wendrup's exit status.

namespace vr::updater {

enum ExitCode : int {
    kExitDone = 0,            // every file copied, or cancelled before anything was copied
    kExitAlreadyRunning = 1,  // another Wendrup holds the lock
    kExitBadCommandLine = 2,  // or no display to ask on
    kExitNotInstalled = 3,    // no installation of the player was found
    kExitNotComplete = 4,     // a file was not copied, or the user stopped the copy
    kExitNoUpdate = 5,        // the update has neither a DATA nor a SCN folder that can be read
};

}  // namespace vr::updater
