#pragma once
// The player's controllers: reads the pad reader on the GUI thread, every
// 16 ms while a pad is plugged in and every half second while none is (to
// see one plugged in), and hands out presses and releases. The D-pad and
// the left stick become presses of the D-pad's buttons, repeated while
// held as keys repeat. In manual mode no timer runs: a driver on virtual
// time calls Poll itself. Pads come and go without loss: a pad pulled out
// lets go of what it held, and the others, the mouse and the keys go on.

#include "engine/pad/direction_repeat.h"
#include "engine/pad/pad_reader.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vr::ui {

class PadInput : public QObject {
public:
    static constexpr int kConnectedPollMs = 16;
    static constexpr int kIdlePollMs = 500;

    PadInput(bool realTimer, QObject* parent = nullptr);

    // Starts reading `reader`; a null reader leaves the pads off.
    void Start(std::unique_ptr<PadReader> reader);
    bool Started() const { return reader_ != nullptr; }
    // Pads with a mapping plugged in.
    std::size_t Connected() const { return reader_ ? reader_->Connected() : 0; }

    // One look at the pads.
    void Poll();

    // A button pressed (the D-pad's also as the stick or a held D-pad repeats).
    std::function<void(PadButton)> onPress;
    // A button let go (the D-pad's not).
    std::function<void(PadButton)> onRelease;
    // A pad plugged in (its name) or pulled out.
    std::function<void(const std::string&)> onAdded;
    std::function<void()> onRemoved;

    // The user's mapping file: $XDG_CONFIG_HOME/varnelo/gamecontrollerdb.txt.
    static std::string MappingFile();

private:
    void Handle(const PadEvent& event, std::uint32_t now);
    void StepDirection(std::uint32_t now);
    void SetInterval();

    std::unique_ptr<PadReader> reader_;
    bool realTimer_;
    QTimer timer_;
    std::vector<PadEvent> events_;
    DirectionRepeat repeat_;
    PadDirection dpadHeld_ = PadDirection::None;
    PadDirection stickHeld_ = PadDirection::None;
    std::vector<std::int32_t> unmappedSeen_;
};

}  // namespace vr::ui
