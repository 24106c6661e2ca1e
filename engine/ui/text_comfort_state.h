#pragma once
// What the main window keeps for the text comforts: the reveal of the
// message on screen, auto-advance, the backlog, the read marks and the
// text hook. None of it is part of the game's state or its save files.

#include "common/platform/string_list.h"
#include "engine/persist/read_marks.h"
#include "engine/ui/backlog.h"
#include "engine/ui/backlog_page.h"
#include "engine/ui/text_comfort_settings.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vr::ui {

struct TextComfortState {
    TextComfortSettings Settings;

    // Counts the messages shown, so that a wait can tell one from the next.
    std::uint64_t MessageSerial = 0;

    // The message being revealed character by character.
    bool Revealing = false;
    std::uint32_t RevealStart = 0;
    std::size_t RevealShown = 0;
    std::size_t RevealTotal = 0;

    // Auto-advance: on, and the message it is timing (its serial, when it
    // began, how long it waits).
    bool Auto = false;
    std::uint64_t AutoFor = 0;
    std::uint32_t AutoFrom = 0;
    std::uint32_t AutoDelay = 0;
    std::uint32_t VoiceMs = 0;  // the voice of the message on screen, 0 for none

    Backlog Log;
    bool BacklogOpen = false;
    std::size_t BacklogBottom = 0;
    QImage BacklogBase;  // the screen as it was when the backlog opened
    BacklogPage Page;
    bool LoopWasOn = false;

    persist::ReadMarks Read;
    bool ReadLoaded = false;
    // The controller's left shoulder is held: skipping stops at unread text
    // whatever the setting says.
    bool SkipReadHeld = false;

    bool Hook = false;
};

}  // namespace vr::ui
