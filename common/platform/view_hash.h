#pragma once
// A transparent hash for unordered containers keyed by strings, so that
// they are looked up by a view without making a string of it.

#include <cstddef>
#include <functional>
#include <string_view>

namespace vr {

template <typename View = std::string_view>
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(View s) const { return std::hash<View>{}(s); }
};

}  // namespace vr
