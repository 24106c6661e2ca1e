// The player's controllers through SDL's real game-controller API, with
// virtual joysticks SDL itself attaches: pads plugged in and pulled out,
// two pads at once, a pad without a mapping, the user's mapping file, and
// a stick that drifts.

#include "common/platform/clock.h"
#include "common/system/debug_log.h"
#include "engine/pad/sdl_pad_reader.h"
#include "engine/ui/pad_input.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using vr::PadButton;

namespace {

// A joystick SDL attaches: a game controller (SDL maps it in its own
// order), or one of no known kind, which has no mapping.
class Joystick {
public:
    explicit Joystick(bool controller, const char* name = "test pad") {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = controller ? 0 : 0x1234;
        desc.product_id = controller ? 0 : 0x5678;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~Joystick() { Unplug(); }
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    bool Ok() const { return joystick_ != nullptr; }
    void Set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Stick(int x, int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
    }
    std::string Guid() const {
        char text[33] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
        return text;
    }
    void Unplug() {
        if (!joystick_) return;
        // Device numbers shift as others go: it is found by its instance.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

// What PadInput handed out, one word each: "+a", "-leftshoulder",
// "added NAME", "removed".
struct Record {
    std::vector<std::string> seen;
    void Connect(vr::ui::PadInput& input) {
        input.onPress = [this](PadButton b) { seen.push_back("+" + std::string(vr::PadButtonName(b))); };
        input.onRelease = [this](PadButton b) { seen.push_back("-" + std::string(vr::PadButtonName(b))); };
        input.onAdded = [this](const std::string& name) { seen.push_back("added " + name); };
        input.onRemoved = [this] { seen.push_back("removed"); };
    }
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

class PadInputTest : public ::testing::Test {
protected:
    void SetUp() override { vr::InstallClock(&clock_); }
    void TearDown() override { vr::InstallClock(nullptr); }
    // A reader whose SDL is started, handed to the input.
    void Start(const std::string& mappings = {}) {
        auto reader = std::make_unique<vr::SdlPadReader>(mappings);
        ASSERT_TRUE(reader->Started()) << reader->StartError();
        input_.Start(std::move(reader));
    }
    vr::ManualTickClock clock_{1000};
    vr::ui::PadInput input_{false};
    Record record_;
};

std::string LogText() {
    std::ifstream in(vr::debuglog::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(PadInputTest, TwoPadsBothWork) {
    record_.Connect(input_);
    Start();
    Joystick one(true, "first pad");
    Joystick two(true, "second pad");
    ASSERT_TRUE(one.Ok() && two.Ok());
    input_.Poll();
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"added first pad", "added second pad"}));
    EXPECT_EQ(input_.Connected(), 2u);
    one.Set(SDL_CONTROLLER_BUTTON_A, true);
    two.Set(SDL_CONTROLLER_BUTTON_X, true);
    input_.Poll();
    one.Set(SDL_CONTROLLER_BUTTON_A, false);
    two.Set(SDL_CONTROLLER_BUTTON_X, false);
    input_.Poll();
    // Each look gives both pads' presses, in SDL's order of the pads.
    std::vector<std::string> seen = record_.Take();
    ASSERT_EQ(seen.size(), 4u);
    std::sort(seen.begin(), seen.begin() + 2);
    std::sort(seen.begin() + 2, seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"+a", "+x", "-a", "-x"}));
}

TEST_F(PadInputTest, APadPulledOutLetsGoOfWhatItHeldAndAnotherCanBePluggedIn) {
    record_.Connect(input_);
    Start();
    EXPECT_EQ(input_.Connected(), 0u);
    {
        Joystick pad(true, "hot pad");
        input_.Poll();
        pad.Set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
        pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        input_.Poll();
        EXPECT_EQ(record_.Take(), (std::vector<std::string>{"added hot pad", "+leftshoulder", "+dpdown"}));
        pad.Unplug();
        input_.Poll();
        // Held down when it went: let go, and the D-pad repeats no more.
        EXPECT_EQ(record_.Take(), (std::vector<std::string>{"-leftshoulder", "removed"}));
        EXPECT_EQ(input_.Connected(), 0u);
        clock_.Advance(2000);
        input_.Poll();
        EXPECT_TRUE(record_.Take().empty());
    }
    Joystick again(true, "second pad");
    input_.Poll();
    again.Set(SDL_CONTROLLER_BUTTON_B, true);
    input_.Poll();
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"added second pad", "+b"}));
}

TEST_F(PadInputTest, APadWithoutAMappingIsIgnoredWithOneDebugLogLine) {
    vrtest::TempDir folder;
    vr::debuglog::Start("pad", folder.path());
    record_.Connect(input_);
    Start();
    Joystick odd(false, "odd stick");
    ASSERT_TRUE(odd.Ok());
    for (int i = 0; i < 5; ++i) {
        odd.Set(SDL_CONTROLLER_BUTTON_A, i % 2 == 0);
        input_.Poll();
    }
    EXPECT_TRUE(record_.Take().empty());
    EXPECT_EQ(input_.Connected(), 0u);
    const std::string log = LogText();
    vr::debuglog::Close();
    EXPECT_EQ(Count(log, "pad without a mapping ignored: odd stick"), 1) << log;
}

TEST_F(PadInputTest, TheUsersMappingFileGivesAPadItsButtons) {
    vrtest::TempDir folder;
    record_.Connect(input_);
    // SDL started first, to learn the pad's GUID (its kind, numbers and name).
    vr::SdlPadReader first("");
    ASSERT_TRUE(first.Started());
    std::string guid;
    {
        Joystick odd(false, "mapped stick");
        ASSERT_TRUE(odd.Ok());
        guid = odd.Guid();
    }
    std::vector<vr::PadEvent> events;
    vr::StickPosition stick;
    first.Read(events, stick);
    EXPECT_EQ(first.Connected(), 0u);
    const std::string file =
        folder.Write("gamecontrollerdb.txt", guid + ",mapped stick,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n").string();
    Start(file);
    Joystick odd(false, "mapped stick");
    input_.Poll();
    odd.Set(SDL_CONTROLLER_BUTTON_A, true);
    input_.Poll();
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"added mapped stick", "+a"}));
}

TEST_F(PadInputTest, SdlGameControllerConfigGivesAPadItsButtons) {
    record_.Connect(input_);
    std::string guid;
    {
        // SDL started and stopped again, to learn the pad's GUID: the
        // variable is read as SDL's controller support starts.
        vr::SdlPadReader first("");
        ASSERT_TRUE(first.Started());
        Joystick odd(false, "env stick");
        ASSERT_TRUE(odd.Ok());
        guid = odd.Guid();
        std::vector<vr::PadEvent> events;
        vr::StickPosition stick;
        first.Read(events, stick);
    }
    vrtest::ScopedEnv config("SDL_GAMECONTROLLERCONFIG", guid + ",env stick,a:b0,b:b1,start:b6,platform:Linux,");
    Start();
    Joystick odd(false, "env stick");
    input_.Poll();
    odd.Set(SDL_CONTROLLER_BUTTON_START, true);  // its button 6
    input_.Poll();
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"added env stick", "+start"}));
}

TEST_F(PadInputTest, ADriftingStickStepsNothingAndAPushedOneRepeats) {
    record_.Connect(input_);
    Start();
    Joystick pad(true);
    input_.Poll();
    record_.Take();
    // A worn stick wandering inside the dead zone for ten seconds.
    for (int i = 0; i < 600; ++i) {
        pad.Stick((i % 7) * 2000 - 6000, 15000 - (i % 5) * 3000);
        clock_.Advance(16);
        input_.Poll();
    }
    EXPECT_TRUE(record_.Take().empty());
    // Pushed right and held: a step at once, then the key repeat.
    pad.Stick(30000, 0);
    input_.Poll();
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"+dpright"}));
    clock_.Advance(vr::DirectionRepeat::kFirstRepeatMs - 16);
    input_.Poll();
    EXPECT_TRUE(record_.Take().empty());
    clock_.Advance(16);
    input_.Poll();
    clock_.Advance(vr::DirectionRepeat::kRepeatMs);
    input_.Poll();
    EXPECT_EQ(record_.Take(), (std::vector<std::string>{"+dpright", "+dpright"}));
    pad.Stick(0, 0);
    clock_.Advance(1000);
    input_.Poll();
    EXPECT_TRUE(record_.Take().empty());
}
