#pragma once
// Ending the player without destroying its objects one by one.

namespace brisel {

// False while the program holds something that only an orderly end hands
// on: the clipboard's text (given to the desktop's clipboard manager when
// the application object goes).
bool MayEndWithoutTeardown();

// Flushes the standard streams and every C stream (the text hook and the
// debug log write there), then ends the process with `code` at once. In a
// build with AddressSanitizer the leak check runs first, so that leaks
// still fail that build's runs.
[[noreturn]] void EndWithoutTeardown(int code);

}  // namespace brisel
