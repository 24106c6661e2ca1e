#pragma once
// Ending a program without destroying its objects one by one.

namespace vr {

// Flushes the standard streams and every C stream, then ends the process
// with `code` at once. In a build with AddressSanitizer the leak check runs
// first, so that leaks still fail that build's runs.
[[noreturn]] void EndWithoutTeardown(int code);

}  // namespace vr
