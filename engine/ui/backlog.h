#pragma once
// The messages the player has seen, newest last, for reading back: the
// speaker and the lines as they were shown, and the voice that went with
// them. Kept for the running session only; save files know nothing of it.

#include "common/platform/string_list.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace vr::ui {

struct BacklogEntry {
    std::string Speaker;         // UTF-8; empty when the message has none
    StringList Lines;            // UTF-8, as shown (translated when shown translated)
    std::string Voice;           // the voice's real file, empty for none
    std::int32_t VoiceKind = 0;  // the wave kind it played as
};

class Backlog {
public:
    static constexpr std::size_t kCapacity = 500;

    // Adds a message; the oldest goes once kCapacity are held.
    void Add(BacklogEntry entry);
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // Entry 0 is the oldest held.
    const BacklogEntry& At(std::size_t index) const { return entries_[index]; }

private:
    std::deque<BacklogEntry> entries_;
};

}  // namespace vr::ui
