/*
 * Maps a file extension to its type number, which is its position in kImageExtensions.
 */
#include "image_types.h"

#include "common/platform/sjis.h"

#include <algorithm>
#include <cctype>

namespace vr {

int ImageTypeOf(std::string_view ext) {
    for (std::size_t i = 0; i < kImageExtensions.size(); ++i) {
        const std::string_view known = kImageExtensions[i];
        // Both ends are given, so lengths must match: ".BM" or an empty ext finds nothing.
        if (std::equal(known.begin(), known.end(), ext.begin(), ext.end(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vr
