/*
 * Turns a file extension into its container type number: the position of the match in
 * kContainerExtensions is the result, so that array and the ContainerType enum must keep the same
 * order.
 */
#include "container_types.h"

#include "common/platform/sjis.h"

#include <algorithm>
#include <cctype>

namespace vr {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

int ContainerTypeOf(std::string_view ext) {
    for (std::size_t i = 0; i < kContainerExtensions.size(); ++i) {
        if (EqualsNoCase(kContainerExtensions[i], ext)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vr
