#pragma once
// How long a RIFF WAVE file plays, read from its header (the fmt chunk's
// byte rate and the data chunk's size), without decoding it. The headless
// audio double has no notion of a wave's end, so whoever must wait for one
// (auto-advance waits for a voice) asks here, in real play and headless alike.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vr {

// Milliseconds, rounded up; nothing when the file is not a WAVE file whose
// header can be read.
std::optional<std::uint32_t> WaveLengthMs(const std::filesystem::path& file);

}  // namespace vr
