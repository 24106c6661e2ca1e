#pragma once
// What LeakSanitizer is told to allow in every program and test built with
// it: libraries that keep memory on purpose until the process ends.
// Fontconfig keeps its caches until FcFini, which Qt's teardown (skipped by
// the player's fast exit) would call; libgettextpo keeps a copy of each PO
// file's name past po_file_free. Each program returns this from its own
// __lsan_default_suppressions.

namespace vr {

inline constexpr const char* kLeakAllowances = "leak:libfontconfig.so\nleak:libgettextpo.so\n";

}  // namespace vr
