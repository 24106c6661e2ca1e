#pragma once
// An interpreter that plays a script file written into a temporary folder,
// on a manual tick clock, with the debug log captured in that folder. The
// core's tests use ScriptFixture (no subsystem linked); tests of commands
// that drive a subsystem use ScriptFixtureOf<vr::TVrScript>.

#include "common/platform/clock.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vrtest {

template <class Script>
class ScriptFixtureOf : public ::testing::Test {
protected:
    void SetUp() override {
        vr::InstallClock(&clock);
        vr::debuglog::Start("t", dir.path());
        script->GameConfig.ScriptPath = dir.path().string();
    }

    void TearDown() override {
        vr::debuglog::Close();
        vr::InstallClock(nullptr);
    }

    // Writes `lines` as the script file `name`.txt (CR LF line ends).
    void WriteScript(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        dir.Write(name + ".txt", text);
    }

    // Writes and loads the script and resets the interpreter for a new game.
    void Load(const std::vector<std::string>& lines) {
        WriteScript("scn", lines);
        ASSERT_TRUE(script->LoadScriptFile("scn"));
        script->InitScriptSystem(true);
    }

    std::int32_t Tick() { return script->ScriptLoop(nullptr, nullptr); }

    // Runs the section `name` on the next tick.
    std::int32_t Run(const std::string& name) {
        script->NextTag = name;
        return Tick();
    }

    std::int32_t& Flag(int n) { return script->Flags.FlagTable[n / 100][n % 100]; }

    // What the debug log holds so far.
    std::string Log() const { return ReadFile(vr::debuglog::FilePath()); }

    // True when the log holds `line` as a whole line.
    bool Logged(const std::string& line) const { return ("\n" + Log()).find("\n" + line + "\n") != std::string::npos; }

    TempDir dir;
    vr::ManualTickClock clock{100000};
    std::unique_ptr<Script> script = std::make_unique<Script>();
};

using ScriptFixture = ScriptFixtureOf<vr::ScriptCore>;

}  // namespace vrtest
