#pragma once
#include <cstdint>

namespace vr {

// One section of a loaded script, as found in its index.
struct tagSCRIPTDATA {
    char TagName[65];       // header text after "**", at most 64 bytes; first token names the section
    char TagText[65];       // the same text; becomes line 0 of the message lines
    std::int32_t StartLine; // first line after the header
    std::int32_t EndLine;   // the next header, or the line count (exclusive)
    std::int32_t LineCount; // EndLine - StartLine
};

}  // namespace vr
