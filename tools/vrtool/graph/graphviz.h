#pragma once
// Lays out DOT text with Graphviz's dot program, which draws the picture:
// the map is never laid out here.

#include <string>

namespace vrtool::graph {

struct Drawing {
    std::string Bytes;  // the picture
    std::string Error;  // not empty: none was drawn, and why
};

// The picture of `dot` in `format` ("svg" or "png"), from the dot program
// found on PATH.
Drawing DrawWithDot(const std::string& dot, const std::string& format);

}  // namespace vrtool::graph
