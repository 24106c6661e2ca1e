// Scenario scripts from untrusted files: the lines become one script and the
// interpreter plays it for a number of ticks, taking every choice and click.

#include "common/platform/clock.h"
#include "engine/script/TVrScript.h"
#include "engine/script/core/script_error.h"
#include "fuzz/scratch_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Commands that write data files write them below a scratch folder.
    fuzzing::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vr::ManualTickClock clock;
    vr::InstallClock(&clock);
    // One interpreter for every input: making one allocates its full-size
    // surfaces, which would cost more than playing most inputs. Between
    // inputs it is reset as a new game resets it, and its sprites cleared.
    static vr::TVrScript* const shared = [] {
        auto* s = new vr::TVrScript;
        s->GameConfig.ScriptPath = "/nonexistent";
        return s;
    }();
    vr::TVrScript& script = *shared;
    script.Sprite.Clear();
    script.ScriptLines.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    script.ScriptLines.push_back("**start");
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        script.ScriptLines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    script.MakeIndexTable();
    script.InitScriptSystem(true);
    script.NextTag = "start";
    for (int tick = 0; tick < 32; ++tick) {
        try {
            if (script.ScriptLoop(nullptr, nullptr) == 0) break;
        } catch (const vr::ScriptError&) {
            break;
        }
        script.WaitForClick = false;
        if (script.Choices.SelectMode != 0 && !script.PickChoice(0)) script.ChoiceTaken("start");
        script.CheckSelectTimeout();
        script.ClickPoints.ClickSensitive = false;
        clock.Advance(50);
    }
    return 0;
}
