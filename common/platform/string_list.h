#pragma once
#include <string>
#include <vector>

namespace vr {
// An ordered list of Shift_JIS strings: a script, a configuration file or a
// sprite set as loaded from its container, command arguments, message lines.
using StringList = std::vector<std::string>;
}  // namespace vr
