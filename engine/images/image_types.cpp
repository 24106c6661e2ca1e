#include "image_types.h"

#include "common/platform/sjis.h"

#include <algorithm>
#include <cctype>

namespace vr {

int ImageTypeOf(std::string_view ext) {
    for (std::size_t i = 0; i < kImageExtensions.size(); ++i) {
        const std::string_view known = kImageExtensions[i];
        if (std::equal(known.begin(), known.end(), ext.begin(), ext.end(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

std::string_view ImageExtensionOf(std::string_view path) {
    const std::size_t slash = sjis::FindLast(path, '/');
    const std::size_t backslash = sjis::FindLast(path, '\\');
    std::size_t cut = 0;
    if (slash != sjis::npos) cut = slash + 1;
    if (backslash != sjis::npos) cut = std::max(cut, backslash + 1);
    const std::string_view name = path.substr(cut);
    const std::size_t dot = sjis::FindLast(name, '.');
    return dot == sjis::npos ? std::string_view() : name.substr(dot);
}

}  // namespace vr
