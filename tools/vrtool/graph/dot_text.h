#pragma once
// The route map in Graphviz's DOT language: one cluster per script, the
// sections as nodes, the ways on as labelled edges. Every name and caption
// comes from a script, so each is written as a quoted DOT string.

#include "tools/vrtool/graph/route_map.h"

#include <string>
#include <string_view>
#include <vector>

namespace vrtool::graph {

// `lines` as one quoted DOT string, lines apart: quotes and backslashes
// escaped, control characters as blanks, bytes that are no UTF-8 replaced.
std::string DotString(const std::vector<std::string>& lines);
inline std::string DotString(std::string_view text) { return DotString(std::vector<std::string>{std::string(text)}); }

std::string DotText(const RouteMap& map);

}  // namespace vrtool::graph
