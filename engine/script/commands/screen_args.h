#pragma once
// The argument lists of "draw" and "out", read into what the commands then
// do to the scene. Reading and doing are apart so that each can be checked
// on its own; the order of the steps is the order the script's tokens give.

#include "common/platform/string_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vr {

// One change "draw" makes to a sprite slot.
struct SpriteStep {
    enum Kind { kShow, kPlace } What;
    std::int32_t Slot;  // the sprite number less one, unchecked
    std::int32_t X;     // kPlace only
    std::int32_t Y;
};

struct DrawArgs {
    std::int32_t Effect = 0;  // transition number as written (0: none)
    bool Background = false;  // "bg": the background is drawn first
    // No sprite part at all ("draw", "draw 1", "draw bg"): every sprite is shown.
    bool ShowAll = false;
    // "x y n" groups, read from the end, so only the frontmost may be
    // shortened.
    std::vector<SpriteStep> Steps;
    // A word where a number was due: the text from the first sprite token on
    // names image files, loaded as "load" would after the steps.
    std::optional<std::string> ImageNames;
};

struct OutArgs {
    enum Target { kAllSprites, kBackground, kSprites } What = kAllSprites;
    std::int32_t Effect = 0;
    bool White = false;                // kBackground: white instead of black
    std::vector<std::int32_t> Hidden;  // kSprites: slots hidden, in order
    // kSprites: from the first token that is no sprite number on, the text
    // from the second token on names the sprites to hide.
    std::optional<std::string> EraseNames;
};

DrawArgs ParseDrawArgs(const std::string& text, const StringList& tokens);
OutArgs ParseOutArgs(const std::string& text, const StringList& tokens);

}  // namespace vr
