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

}  // namespace vr
