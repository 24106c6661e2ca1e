// What one look at the controllers costs the GUI thread (PadInput::Poll on
// SDL's real controller API, a virtual pad attached through SDL): with no
// pad, with a pad at rest, and with a stick that drifts inside the dead
// zone, its axes changing at every look. The player looks every 16 ms
// with a pad plugged in (every 500 ms without), so the share of a core is
// the time of one look divided by 16 ms.

#include "common/platform/clock.h"
#include "engine/pad/sdl_pad_reader.h"
#include "engine/ui/pad_input.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>

namespace {

class VirtualPadFixture {
public:
    explicit VirtualPadFixture(bool attach) {
        vr::InstallClock(&clock_);
        auto reader = std::make_unique<vr::SdlPadReader>("");
        if (attach) {
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            desc.name = "bench pad";
            const int index = SDL_JoystickAttachVirtualEx(&desc);
            joystick_ = SDL_JoystickOpen(index);
        }
        input_.onPress = [this](vr::PadButton) { ++presses; };
        input_.Start(std::move(reader));
    }
    ~VirtualPadFixture() {
        if (joystick_) SDL_JoystickClose(joystick_);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        vr::InstallClock(nullptr);
    }
    void Drift(int step) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>((step % 9) * 1500 - 6000));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(8000 - (step % 7) * 2000));
    }
    vr::ui::PadInput& Input() { return input_; }
    vr::ManualTickClock& Clock() { return clock_; }
    int presses = 0;

private:
    vr::ManualTickClock clock_{1000};
    vr::ui::PadInput input_{false};
    SDL_Joystick* joystick_ = nullptr;
};

void BM_PadLookWithoutAPad(benchmark::State& state) {
    VirtualPadFixture f(false);
    for (auto _ : state) f.Input().Poll();
}
BENCHMARK(BM_PadLookWithoutAPad);

void BM_PadLookAPadAtRest(benchmark::State& state) {
    VirtualPadFixture f(true);
    for (auto _ : state) {
        f.Clock().Advance(16);
        f.Input().Poll();
    }
}
BENCHMARK(BM_PadLookAPadAtRest);

void BM_PadLookADriftingStick(benchmark::State& state) {
    VirtualPadFixture f(true);
    int step = 0;
    for (auto _ : state) {
        f.Drift(++step);
        f.Clock().Advance(16);
        f.Input().Poll();
    }
    // A drifting stick moves no highlight.
    if (f.presses != 0) state.SkipWithError("the drifting stick stepped the highlight");
}
BENCHMARK(BM_PadLookADriftingStick);

}  // namespace
