#pragma once
// What the controllers did since the last look: pads plugged in or pulled
// out, pads without a mapping, button presses and releases, and where the
// left stick stands. The real reader is SDL's game-controller API
// (SdlPadReader, in the pad module); the player reads it on the GUI thread.

#include "engine/pad/pad_buttons.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

struct PadEvent {
    // Note: a line for the debug log (the user's mappings read, or not).
    enum class Kind { Added, Removed, Unmapped, Pressed, Released, Note };
    Kind What = Kind::Added;
    std::int32_t Pad = 0;             // the pad's instance number, unique for the run
    PadButton Button = PadButton::A;  // Pressed, Released
    std::string Name;                 // Added, Unmapped: the device's name (Unmapped: and its GUID); Note: the text
};

// Each axis from -32768 (left, up) to 32767 (right, down).
struct StickPosition {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

class PadReader {
public:
    virtual ~PadReader() = default;
    // Appends what happened since the last call to `events` and gives the
    // left stick of the pad pushed furthest (0, 0 with none). A pad pulled
    // out releases the buttons it held first.
    virtual void Read(std::vector<PadEvent>& events, StickPosition& stick) = 0;
    // The pads with a mapping that are plugged in.
    virtual std::size_t Connected() const = 0;
};

}  // namespace vr
