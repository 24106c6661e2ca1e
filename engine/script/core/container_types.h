#pragma once
// The script container kinds, in the order files are looked for when a name
// comes without an extension. The position is the container type number.

#include "common/platform/path_resolver.h"  // ExtensionOf

#include <array>
#include <string_view>

namespace vr {

enum ContainerType { kContainerGCS = 0, kContainerBIN = 1, kContainerTXT = 2 };

inline constexpr std::array<std::string_view, 3> kContainerExtensions = {".GCS", ".BIN", ".TXT"};

// The type whose extension equals `ext` ("." included) without regard to
// ASCII case, or -1.
int ContainerTypeOf(std::string_view ext);

}  // namespace vr
