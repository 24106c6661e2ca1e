#pragma once
// How fuzz_script plays an input: the lines become one script, played for a
// fixed number of ticks on a virtual clock, taking every choice and click.
// The game is a folder of its own with an empty folder for each kind of
// data, and names are kept inside it as the player keeps them: a name that
// climbs out is refused, as missing, never looked for on the host.
// One session plays input after input in one place: each input gets an
// interpreter made new in the session's storage, and a new clock, so that
// nothing one input did (flags, an open condition, a pending wait, choices
// or click points, the last warning, the random draws' time) changes what
// the next one does. The interpreter is let go before Play returns: what an
// input allocates it also frees (libFuzzer runs its costly leak check
// after every input that does not), and a new interpreter shares its blank
// background surface until it draws, so making one per input costs little.

#include "common/platform/clock.h"
#include "common/platform/path_resolver.h"
#include "common/system/TVrSystem.h"
#include "engine/script/TVrScript.h"
#include "engine/script/core/play_observer.h"
#include "engine/script/core/script_error.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzing {

class ScriptSession {
public:
    static constexpr int kTicks = 32;
    static constexpr std::uint32_t kTickMs = 50;
    // Where scripts would be looked for: nowhere, so "changesec" finds nothing.
    static constexpr const char* kScriptFolder = "/nonexistent";
    // The game's data folders, each empty, and the setting that names it.
    struct DataFolder {
        std::string vr::tagGAMECONFIG::*setting;
        const char* name;
    };
    static constexpr DataFolder kDataFolders[] = {
        {&vr::tagGAMECONFIG::GraphicsPath, "graphic"}, {&vr::tagGAMECONFIG::VoicePath, "voice"},
        {&vr::tagGAMECONFIG::BgmPath, "bgm"},          {&vr::tagGAMECONFIG::SePath, "se"},
        {&vr::tagGAMECONFIG::MoviePath, "movie"},
    };

    // The game's folders are made in `game`. One session at a time: the
    // names are confined for the whole process.
    explicit ScriptSession(const std::filesystem::path& game) : game_(game.string()) {
        for (const DataFolder& folder : kDataFolders) std::filesystem::create_directories(game / folder.name);
        vr::TVrSystem::SetProgramFolder(game_);
        vr::Paths().SetGameRoots({game}, [this](std::string_view path) {
            if (script_) script_->WarnOutside(std::string(path));
        });
        vr::InstallClock(&clock_);
    }
    ~ScriptSession() {
        vr::InstallClock(nullptr);
        vr::Paths().SetGameRoots({});
    }
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Plays `text`; `observer` is told what a watcher of the game would be,
    // `inspect` sees the interpreter as the input left it.
    void Play(std::string_view text, vr::PlayObserver* observer = nullptr,
              const std::function<void(const vr::TVrScript&)>& inspect = {}) {
        clock_ = vr::ManualTickClock{};
        script_.emplace();
        vr::TVrScript& script = *script_;
        script.GameConfig.ScriptPath = kScriptFolder;
        for (const DataFolder& folder : kDataFolders) script.GameConfig.*folder.setting = game_ + "\\" + folder.name;
        script.Observer = observer;
        script.ScriptLines.push_back("**start");
        std::size_t begin = 0;
        while (begin <= text.size()) {
            const std::size_t end = std::min(text.find('\n', begin), text.size());
            script.ScriptLines.push_back(text.substr(begin, end - begin));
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
        if (inspect) inspect(script);
        script_.reset();
    }

private:
    std::string game_;
    vr::ManualTickClock clock_;
    std::optional<vr::TVrScript> script_;
};

}  // namespace fuzzing
