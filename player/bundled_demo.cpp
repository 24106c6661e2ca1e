/*
 * Looks for the demo folder in two places, first at a path relative to the running program, then
 * at one fixed when the program was built.
 */
#include "player/bundled_demo.h"

#include <system_error>

namespace fs = std::filesystem;

namespace brisel {

namespace {

// The running program, as the kernel names it.
constexpr const char* kOwnProgramLink = "/proc/self/exe";

}  // namespace

fs::path OwnProgram() {
    std::error_code ec;
    fs::path own = fs::read_symlink(kOwnProgramLink, ec);
    return ec ? fs::path() : own;
}

std::optional<fs::path> BundledDemo() {
    std::error_code ec;
    const fs::path own = OwnProgram();
    // When the link cannot be read, OwnProgram gives an empty path and this place is skipped.
    if (!own.empty()) {
        const fs::path installed = (own.parent_path() / VARNELO_INSTALLED_DEMO_DIR).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed;
    }
    const fs::path built = VARNELO_DEMO_DIR;
    if (fs::is_directory(built, ec)) return built;
    return std::nullopt;
}

}  // namespace brisel
