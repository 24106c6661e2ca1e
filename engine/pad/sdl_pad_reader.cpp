/*
 * Turns SDL's controller events into PadEvents and polls the left sticks. Each Read updates the
 * joysticks, drains their events from SDL's queue, then compares the stick positions of the open
 * pads. Pads are opened and closed by the device events met on the way, so the map of open pads,
 * with the buttons each one holds, changes only inside Read until the destructor clears it. If SDL
 * does not start, the object stays inert: Read reports nothing and the destructor leaves SDL
 * alone.
 */
#include "engine/pad/sdl_pad_reader.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace vr {

namespace {

struct ButtonRow {
    SDL_GameControllerButton sdl;
    PadButton button;
};

constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// Null for a button the table lacks, such as the guide button or a stick click; Read then drops
// the event.
const ButtonRow* RowOf(Uint8 sdlButton) {
    for (const ButtonRow& row : kButtons) {
        if (row.sdl == sdlButton) return &row;
    }
    return nullptr;
}

// The enumerator's value is the bit's position: DpadUp is 8, so its bit is 256. A 32-bit mask has
// room for enumerators up to 31.
std::uint32_t Bit(PadButton button) { return 1u << static_cast<unsigned>(button); }

// Read in batches; the queue holds only what the joysticks put there.
constexpr int kBatch = 64;

}  // namespace

SdlPadReader::SdlPadReader(const std::string& mappingFile) {
    // SIGINT and SIGTERM stay the program's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        startError_ = SDL_GetError();
        return;
    }
    started_ = true;
    // The stick is read as a position (Read); its motion events would only
    // fill the queue.
    SDL_EventState(SDL_CONTROLLERAXISMOTION, SDL_IGNORE);
    std::error_code ec;
    if (!mappingFile.empty() && std::filesystem::exists(mappingFile, ec)) {
        const int added = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
        // The outcome is kept as text because the constructor has no event list to put it in.
        mappingNote_ = added < 0 ? "cannot read the pad mappings in " + mappingFile + ": " + SDL_GetError()
                                 : std::to_string(added) + " pad mappings from " + mappingFile;
    }
}

SdlPadReader::~SdlPadReader() {
    if (!started_) return;
    // The controllers must be closed while the subsystem is still running.
    for (auto& [pad, open] : pads_) SDL_GameControllerClose(open.Controller);
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A device index shifts as pads come and go, while the instance number stays the same for as long
// as the pad is plugged in, so the map is keyed by the latter.
void SdlPadReader::Open(int deviceIndex, std::vector<PadEvent>& events) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative number means the device is already gone. A pad that is already open is skipped,
    // since SDL counts opens and Close undoes just one.
    if (id < 0 || pads_.count(id) != 0) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    pads_[id].Controller = controller;
    const char* name = SDL_GameControllerName(controller);
    events.push_back({PadEvent::Kind::Added, id, PadButton::A, name ? name : ""});
}

void SdlPadReader::Close(std::int32_t pad, std::vector<PadEvent>& events) {
    const auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    // What it held is let go, so that nothing stays held for good.
    for (const ButtonRow& row : kButtons) {
        if (it->second.Held & Bit(row.button)) events.push_back({PadEvent::Kind::Released, pad, row.button, {}});
    }
    SDL_GameControllerClose(it->second.Controller);
    pads_.erase(it);
    // Removed comes after the releases, so a listener can still match those to a known pad.
    events.push_back({PadEvent::Kind::Removed, pad, PadButton::A, {}});
}

void SdlPadReader::Read(std::vector<PadEvent>& events, StickPosition& stick) {
    // Reset before the early return, so the caller never keeps a stale position.
    stick = {};
    if (!started_) return;
    if (!mappingNote_.empty()) {
        events.push_back({PadEvent::Kind::Note, -1, PadButton::A, mappingNote_});
        mappingNote_.clear();
    }
    // Looks for pads plugged in or pulled out, and reads the open ones.
    SDL_JoystickUpdate();
    std::array<SDL_Event, kBatch> batch;
    for (;;) {
        // Takes only joystick and controller events and leaves the others queued. An error gives
        // -1, which skips the inner loop and ends the outer one.
        const int n = SDL_PeepEvents(batch.data(), kBatch, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
        for (int i = 0; i < n; ++i) {
            const SDL_Event& e = batch[static_cast<std::size_t>(i)];
            switch (e.type) {
                case SDL_JOYDEVICEADDED:
                    // SDL sends this event for every joystick; one with a mapping also gets a
                    // controller event, which opens it below.
                    if (!SDL_IsGameController(e.jdevice.which)) {
                        // 32 hexadecimal digits and the terminator.
                        char guid[33] = {};
                        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(e.jdevice.which), guid, sizeof guid);
                        const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
                        events.push_back({PadEvent::Kind::Unmapped, SDL_JoystickGetDeviceInstanceID(e.jdevice.which),
                                          PadButton::A, std::string(name ? name : "") + " (GUID " + guid + ")"});
                    }
                    break;
                // `which` is a device index when a pad is added but an instance number when it is
                // removed, hence the different parameters of Open and Close.
                case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which, events); break;
                case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which, events); break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP: {
                    const auto it = pads_.find(e.cbutton.which);
                    const ButtonRow* row = RowOf(e.cbutton.button);
                    if (it == pads_.end() || !row) break;
                    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                    const bool held = (it->second.Held & Bit(row->button)) != 0;
                    // Only changes pass: a second press of A with its bit already set is dropped,
                    // and so is a release without a press. The flip below is therefore always
                    // right.
                    if (down == held) break;
                    it->second.Held ^= Bit(row->button);
                    events.push_back(
                        {down ? PadEvent::Kind::Pressed : PadEvent::Kind::Released, e.cbutton.which, row->button, {}});
                    break;
                }
                default: break;
            }
        }
        // A full batch may have left more behind; a shorter one has emptied the queue.
        if (n < kBatch) break;
    }
    // The pad pushed furthest decides.
    int furthest = 0;
    for (const auto& [pad, open] : pads_) {
        const int x = SDL_GameControllerGetAxis(open.Controller, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(open.Controller, SDL_CONTROLLER_AXIS_LEFTY);
        const int reach = std::max(std::abs(x), std::abs(y));
        // With one pad at (-20000, 5000) and another at (12000, 15000), the reaches are 20000 and
        // 15000, so the first one decides. On a tie the lower instance number wins, as the map is
        // walked in order.
        if (reach > furthest) {
            furthest = reach;
            stick = {x, y};
        }
    }
}

}  // namespace vr
