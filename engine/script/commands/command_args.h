#pragma once
// What the scene and screen commands share in reading their arguments.

#include "engine/images/image_error.h"
#include "engine/script/core/script_error.h"

#include <string>
#include <strings.h>

namespace vr {

// A token counts as a number when its first character is a decimal digit.
inline bool IsNumberToken(const std::string& token) { return !token.empty() && token[0] >= '0' && token[0] <= '9'; }

inline bool SameWord(const std::string& token, const char* word) { return strcasecmp(token.c_str(), word) == 0; }

// Runs `load`; an image the readers refuse ends the command, and with it the
// tick, as the script's own errors do.
template <typename Load>
decltype(auto) EndCommandOnImageError(Load&& load) {
    try {
        return load();
    } catch (const ImageError& error) {
        throw ScriptError(error.what());
    }
}

}  // namespace vr
