/*
 * Finds a path's extension and maps an extension to its position in kContainerExtensions, or -1,
 * so the order of that table fixes the type numbers.
 */
#include "container_types.h"

#include "common/platform/sjis.h"

#include <algorithm>
#include <cctype>

namespace vr {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which bytes from 0x80 up may be as plain char.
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

std::string_view ExtensionOf(std::string_view path) {
    // The second byte of a Shift-JIS character can equal a backslash, so a plain byte search could
    // split a name.
    std::size_t slash = sjis::FindLast(path, '/');
    std::size_t backslash = sjis::FindLast(path, '\\');
    // npos is the largest value, so max may only see two real positions.
    std::size_t nameStart = slash == sjis::npos ? backslash
                            : backslash == sjis::npos ? slash
                                                      : std::max(slash, backslash);
    std::string_view name = nameStart == sjis::npos ? path : path.substr(nameStart + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace vr
