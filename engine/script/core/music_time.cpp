// "++getmiditime": asks the main window to write the music time into a flag
// at the end of the tick.

#include "engine/script/core/script_core.h"

namespace vr {

void ScriptCore::MidiTimeCommand(const char* args) {
    Requests.MidiTimeRequest = true;
    GetMIDITime(args);
}

void ScriptCore::GetMIDITime(const char* args) {
    // Without music the flag named earlier keeps receiving the time.
    if (Requests.MidiRequest < kMediaPlay) return;
    const StringList tokens = CutArgs(args, 1);
    if (!tokens.empty()) Requests.MidiTimeFlag = tokens[0];
}

}  // namespace vr
