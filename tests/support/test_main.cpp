// Test entry: every test runs headless, with Qt's offscreen platform and SDL's
// dummy audio driver unless the caller chose others.

#include <gtest/gtest.h>

#include <cstdlib>

// Fontconfig keeps its caches until the process ends; LeakSanitizer would
// count them against every test that draws text with real widgets.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
