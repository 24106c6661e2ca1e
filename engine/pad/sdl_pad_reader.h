#pragma once
// The controllers through SDL2's game-controller API: every pad SDL has a
// mapping for (its own list, SDL_GAMECONTROLLERCONFIG, the user's mapping
// file) is opened as it is plugged in, and its buttons are read as events.
// The stick is read as a position at each look, not as a stream of axis
// events, so a drifting stick costs nothing more than a still one.

#include "engine/pad/pad_reader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct _SDL_GameController;

namespace vr {

class SdlPadReader final : public PadReader {
public:
    // Starts SDL's controller support; Started() is false when it could not
    // (the reason in StartError()).
    explicit SdlPadReader(const std::string& mappingFile);
    ~SdlPadReader() override;
    SdlPadReader(const SdlPadReader&) = delete;
    SdlPadReader& operator=(const SdlPadReader&) = delete;

    bool Started() const { return started_; }
    const std::string& StartError() const { return startError_; }

    void Read(std::vector<PadEvent>& events, StickPosition& stick) override;
    std::size_t Connected() const override { return pads_.size(); }

private:
    struct OpenPad {
        _SDL_GameController* Controller = nullptr;
        std::uint32_t Held = 0;  // a bit for each PadButton held
    };
    void Open(int deviceIndex, std::vector<PadEvent>& events);
    void Close(std::int32_t pad, std::vector<PadEvent>& events);

    bool started_ = false;
    std::string startError_;
    std::string mappingNote_;  // told with the first Read
    std::map<std::int32_t, OpenPad> pads_;
};

}  // namespace vr
