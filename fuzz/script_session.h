#pragma once
// How fuzz_script plays an input: the lines become one script, played for a
// fixed number of ticks on a virtual clock, taking every choice and click.
// One session plays input after input on one interpreter. Before each input
// it is put back as a new one is, with a new clock, so that nothing one
// input did (flags, an open condition, a pending wait, choices or click
// points, the last warning, the random draws' time) changes what the next
// one does.

#include "common/platform/clock.h"
#include "engine/script/TVrScript.h"
#include "engine/script/core/play_observer.h"
#include "engine/script/core/script_error.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzzing {

class ScriptSession {
public:
    static constexpr int kTicks = 32;
    static constexpr std::uint32_t kTickMs = 50;
    // Where scripts would be looked for: nowhere, so "changesec" finds nothing.
    static constexpr const char* kScriptFolder = "/nonexistent";

    ScriptSession() { vr::InstallClock(&clock_); }
    ~ScriptSession() { vr::InstallClock(nullptr); }
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Plays `text`; `observer` is told what a watcher of the game would be.
    void Play(std::string_view text, vr::PlayObserver* observer = nullptr) {
        Reset();
        vr::TVrScript& script = *script_;
        script.Observer = observer;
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
        for (int tick = 0; tick < kTicks; ++tick) {
            try {
                if (script.ScriptLoop(nullptr, nullptr) == 0) break;
            } catch (const vr::ScriptError&) {
                break;
            }
            script.WaitForClick = false;
            if (script.Choices.SelectMode != 0 && !script.PickChoice(0)) script.ChoiceTaken("start");
            script.CheckSelectTimeout();
            script.ClickPoints.ClickSensitive = false;
            clock_.Advance(kTickMs);
        }
    }

    // The interpreter of the last input, as that input left it.
    vr::TVrScript& Script() { return *script_; }

private:
    void Reset() {
        clock_ = vr::ManualTickClock{};
        script_.reset();
        script_.emplace();
        script_->GameConfig.ScriptPath = kScriptFolder;
    }

    vr::ManualTickClock clock_;
    std::optional<vr::TVrScript> script_;
};

}  // namespace fuzzing
