#include "common/platform/xdg_folders.h"

#include <QDir>
#include <cstdlib>

namespace fs = std::filesystem;

namespace vr::xdg {

namespace {

// A variable counts only as an absolute path, as the rules say; otherwise
// `fallback` below the home folder.
fs::path Home(const char* variable, const fs::path& fallback) {
    if (const char* env = std::getenv(variable); env && fs::path(env).is_absolute()) return env;
    return fs::path(QDir::homePath().toStdString()) / fallback;
}

}  // namespace

fs::path DataHome() { return Home("XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path ConfigHome() { return Home("XDG_CONFIG_HOME", ".config"); }

}  // namespace vr::xdg
