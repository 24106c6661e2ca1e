/*
 * Walks the path's parts with a depth counter: "a/../../b" gives 1, 0, -1 and is refused.
 */
#include "contained_path.h"

#include "path_resolver.h"

namespace vr {

bool StaysInsideFolder(std::string_view relative) {
    long depth = 0;
    for (const std::string& part : SplitPath(relative)) {
        if (part == ".") continue;
        depth += part == ".." ? -1 : 1;
        if (depth < 0) return false;
    }
    return true;
}

}  // namespace vr
