// Test entry: every test runs headless, with Qt's offscreen platform and SDL's
// dummy audio driver unless the caller chose others.

#include "common/platform/leak_allowances.h"

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Fontconfig keeps its caches until the process ends (leak_allowances.h);
// LeakSanitizer would count them against every test that draws text.
extern "C" const char* __lsan_default_suppressions() { return vr::kLeakAllowances; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Saves, settings and the registry of every test go to a folder of its
    // own, never to the user's: tests that need them set their own too.
    std::string home = (std::filesystem::temp_directory_path() / "varnelo-home-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("VARNELO_REGISTRY_DIR", (home + "/registry").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
