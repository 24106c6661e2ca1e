#pragma once
// The per-user base folders of the XDG base directory rules, which say
// where a program keeps its data and its settings.

#include <filesystem>

namespace vr::xdg {

// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path DataHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path ConfigHome();

}  // namespace vr::xdg
