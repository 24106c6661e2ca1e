// How a subcommand says that it failed, the same for every one.

#include "tools/vrtool/commands.h"

#include <iostream>

namespace vrtool {

int Fail(std::string_view command, const std::string& message) {
    std::cerr << "vrtool " << command << ": " << message << '\n';
    return kExitFailure;
}

int FailUsage(std::string_view command, const std::string& message) {
    std::cerr << "vrtool " << command << ": " << message << " (see vrtool " << command << " --help)\n";
    return kExitUsage;
}

}  // namespace vrtool
