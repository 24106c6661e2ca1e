#pragma once
// Requests a tick leaves for the main window, which carries them out (and
// clears them) in the same timer call. Codes: 0 nothing, then as noted.

#include <cstdint>
#include <string>

namespace vr {

struct RequestState {
    std::int32_t MidiRequest = 0;      // 1 stop, 2 play MidiFile, 3 playing
    bool MidiLoop = false;
    std::string MidiFile;
    bool MidiTimeRequest = false;      // write the music time into MidiTimeFlag
    std::string MidiTimeFlag;
    std::int32_t AviRequest = 0;       // 1 stop, 2 play AviFile, 3 playing
    std::string AviFile;
    std::int32_t TargetRequest = 0;    // 1 new target list, 2 add a target
    std::int32_t TimeWndRequest = 0;   // 1 show with TimeWndValue, 2 restart, 3 hide
    std::int32_t TimeWndValue = 0;
    std::int32_t HPGageRequest = 0;    // 1 raise, 2 set to HPGageValue, 3 clear
    std::int32_t HPGageValue = 0;
    std::int32_t DataDialogRequest = 0;  // 1 save dialog, 2 load dialog
};

}  // namespace vr
