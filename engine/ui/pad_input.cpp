/*
 * Turns what the pad reader reports into callbacks. Each Poll reads the waiting events and the
 * stick, handles the events in order, then updates the stick's direction and steps the repeat, all
 * with one time value. D-pad and stick share a single DirectionRepeat, while other buttons go
 * straight to onPress and onRelease.
 */
#include "engine/ui/pad_input.h"

#include "common/platform/clock.h"
#include "common/system/debug_log.h"

#include <QStandardPaths>

#include <algorithm>

namespace vr::ui {

namespace {

// None would also end in the default, so only a real direction may be passed.
PadButton ButtonOf(PadDirection direction) {
    switch (direction) {
        case PadDirection::Up: return PadButton::DpadUp;
        case PadDirection::Down: return PadButton::DpadDown;
        case PadDirection::Left: return PadButton::DpadLeft;
        default: return PadButton::DpadRight;
    }
}

}  // namespace

PadInput::PadInput(bool realTimer, QObject* parent) : QObject(parent), realTimer_(realTimer) {
    // Coarse is close enough for buttons, and lets the system bunch wake-ups.
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
}

std::string PadInput::MappingFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/varnelo/gamecontrollerdb.txt";
}

void PadInput::Start(std::unique_ptr<PadReader> reader) {
    reader_ = std::move(reader);
    if (!reader_) return;
    // The first look comes at once, so a pad already plugged in is counted before the interval is
    // chosen.
    Poll();
    if (realTimer_) SetInterval();
}

void PadInput::SetInterval() {
    const int interval = Connected() > 0 ? kConnectedPollMs : kIdlePollMs;
    // Starting a running timer begins its wait again, so it is touched only when the interval
    // changes, as from 500 to 16 ms.
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

void PadInput::Poll() {
    if (!reader_) return;
    events_.clear();
    StickPosition stick;
    reader_->Read(events_, stick);
    const std::uint32_t now = Clock().Now();
    // The events are handed out in their order: what one does (a dialog it
    // closes) is seen by the next.
    const std::vector<PadEvent> events = std::move(events_);
    // The loop walks a local list, so a callback that leads to another Poll can clear and refill
    // events_ without disturbing it.
    for (const PadEvent& event : events) Handle(event, now);
    stickHeld_ = DirectionRepeat::StickDirection(stick, stickHeld_);
    StepDirection(now);
    if (realTimer_) SetInterval();
}

void PadInput::StepDirection(std::uint32_t now) {
    // The D-pad wins over the stick; once it is let go, a stick still held takes over.
    const PadDirection held = dpadHeld_ != PadDirection::None ? dpadHeld_ : stickHeld_;
    if (const auto step = repeat_.Step(held, now); step && onPress) onPress(ButtonOf(*step));
}

void PadInput::Handle(const PadEvent& event, std::uint32_t now) {
    switch (event.What) {
        case PadEvent::Kind::Added:
            debuglog::Write("pad connected: " + event.Name);
            if (onAdded) onAdded(event.Name);
            break;
        case PadEvent::Kind::Removed:
            debuglog::Write("pad removed");
            if (onRemoved) onRemoved();
            break;
        case PadEvent::Kind::Unmapped:
            // One line a device: a pad SDL has no mapping for is left alone.
            if (std::find(unmappedSeen_.begin(), unmappedSeen_.end(), event.Pad) == unmappedSeen_.end()) {
                unmappedSeen_.push_back(event.Pad);
                debuglog::Write("pad without a mapping ignored: " + event.Name);
            }
            break;
        case PadEvent::Kind::Note: debuglog::Write(event.Name); break;
        case PadEvent::Kind::Pressed:
            if (const auto direction = DirectionOf(event.Button)) {
                dpadHeld_ = *direction;
                // Stepped at once, so a press and its release read in the same poll both reach the
                // repeat.
                StepDirection(now);
            } else if (onPress) {
                onPress(event.Button);
            }
            break;
        case PadEvent::Kind::Released:
            if (const auto direction = DirectionOf(event.Button)) {
                // Only the direction held last is cleared: with Up and then Right pressed, letting
                // go of Up leaves Right held.
                if (dpadHeld_ == *direction) dpadHeld_ = PadDirection::None;
                StepDirection(now);
            } else if (onRelease) {
                onRelease(event.Button);
            }
            break;
    }
}

}  // namespace vr::ui
