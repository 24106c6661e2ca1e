/*
 * Finds where optical discs are mounted by splitting the mount table into lines and
 * blank-separated fields, then decoding the path on lines whose type matches.
 */
#include "mounts.h"

#include <fstream>
#include <sstream>

namespace vr {

namespace {

// The mount table writes blanks, tabs, newlines and backslashes in paths as
// three-digit octal escapes.
std::string Unescape(std::string_view field) {
    auto octal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape cut short by the end of the field fails this test and is copied as it stands.
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            out.push_back(
                static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ParseOpticalMounts(std::string_view mountTable) {
    std::vector<std::string> points;
    std::istringstream lines{std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type)) continue;
        // Decoded only after the split: a blank restored earlier would cut the path in two.
        if (type == "iso9660" || type == "udf") points.push_back(Unescape(point));
    }
    return points;
}

std::vector<std::string> OpticalMountPoints() {
    std::ifstream in("/proc/self/mounts");
    std::stringstream all;
    // A table that cannot be opened adds no text, so the list comes out empty.
    all << in.rdbuf();
    return ParseOpticalMounts(all.str());
}

}  // namespace vr
