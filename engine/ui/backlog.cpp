/*
 * Drops the oldest message before appending, so kCapacity is never exceeded.
 */
#include "engine/ui/backlog.h"

namespace vr::ui {

void Backlog::Add(BacklogEntry entry) {
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back(std::move(entry));
}

}  // namespace vr::ui
