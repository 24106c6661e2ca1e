#pragma once
// The image formats, in the order a name without extension is looked up.
// The position is the format's type number.

#include <array>
#include <string_view>

namespace vr {

enum ImageType { kImageBMP = 0, kImagePNG = 1, kImageGGF = 2, kImageGEF = 3 };

inline constexpr std::array<std::string_view, 4> kImageExtensions = {".BMP", ".PNG", ".GGF", ".GEF"};

// The type whose extension equals `ext` ("." included) without regard to
// ASCII case, or -1.
int ImageTypeOf(std::string_view ext);

// The extension of the file-name part of a path ("\\" or "/" separated) from
// its last "." on, or "" when it has none; dots in folder names do not count.
std::string_view ImageExtensionOf(std::string_view path);

}  // namespace vr
