#pragma once
// One page of the backlog drawn over the game screen: the screen darkened,
// the messages from the oldest shown down to `bottom`, which sits at the
// foot of the page, each headed by its speaker, with a replay mark beside
// the messages that have a voice.

#include "engine/ui/backlog.h"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <vector>

namespace vr::ui {

struct BacklogMark {
    QRect Area;         // where the replay mark is, in game pixels
    std::size_t Entry;  // the message it replays
};

struct BacklogPage {
    QImage Picture;                  // the page as shown
    std::size_t Top = 0;             // the oldest message that is (at least partly) on it
    std::vector<BacklogMark> Marks;  // the replay marks on it
};

// Draws the page over a copy of `screen` (640 x 480). `bottom` < the
// backlog's size.
BacklogPage DrawBacklogPage(const QImage& screen, const Backlog& backlog, std::size_t bottom);

}  // namespace vr::ui
