#pragma once
// How TVrSystem's message boxes reach the screen. The windowing layer
// installs a shower that puts up a real modal box (engine/ui); a headless
// runner may install one that answers by itself. Without one, the text goes
// to standard error and a confirmation counts as No.

#include <functional>
#include <string>

namespace vr {

enum class MessageKind { Error, Information, Warning, Confirmation };

// Shows `sjisText` as a box of `kind`, with the kind's system sound, and
// returns true when the user chose Yes.
using MessageBoxShower = std::function<bool(MessageKind kind, const std::string& sjisText)>;

// Replaces the shower; an empty one restores the standard-error fallback.
void InstallMessageBoxShower(MessageBoxShower shower);

// The caption the platform gives a box of `kind` ("エラー", "情報", "警告",
// "確認"), UTF-8.
const char* MessageCaption(MessageKind kind);

}  // namespace vr
