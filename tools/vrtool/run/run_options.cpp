/*
 * Turns the arguments given to `vrtool run` into a RunOptions. A CommandLine is told the option
 * names and splits the arguments; the values are then checked and copied one after another, and
 * the first bad one ends the reading with a message. On failure `options` may be partly filled, so
 * the result has to be looked at first.
 */
#include "tools/vrtool/run/run_options.h"

#include "tools/vrtool/command_line.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace vrtool {

namespace {

// The whole of `text` as a number of at least `least`.
bool ReadNumber(const std::string& text, std::int64_t least, std::int64_t& number) {
    // from_chars stops at the first character that is no digit, so "12x" fails on `end`; empty or
    // overflowing text fails on `ec`. `number` is written only on success.
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < least) return false;
    number = n;
    return true;
}

}  // namespace

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error) {
    options = RunOptions{};
    CommandLine line("run");
    for (const char* name : {"start", "input", "frames", "home", "max-ticks", "seed", "platform", "lang"})
        line.AddValue(name);
    for (const char* name : {"flags", "strict", "autosave", "original"}) line.AddFlag(name);
    if (!line.Read(args, error)) return false;
    // Help comes before the folder check, so that a bare `--help` is accepted.
    if (line.HelpWanted()) {
        options.Help = true;
        return true;
    }
    const std::vector<std::string>& rest = line.Positional();
    const bool start = line.Has("start");
    if (rest.empty()) {
        error = "no game folder given";
        return false;
    }
    // The section is allowed only beside --start: "GAME SECTION" passes with it and is refused
    // without it.
    if (rest.size() > (start ? 2u : 1u)) {
        error = "unexpected argument '" + rest.back() + "'";
        return false;
    }
    options.Game = rest[0];
    if (start) {
        options.StartScript = line.Value("start");
        if (rest.size() > 1) options.StartSection = rest[1];
    }
    if (line.Has("input")) options.Input = line.Value("input");
    if (line.Has("frames")) options.Frames = line.Value("frames");
    if (line.Has("home")) options.Home = line.Value("home");
    // An option not given skips ReadNumber, which leaves the default from RunOptions in place.
    if (line.Has("max-ticks") && !ReadNumber(line.Value("max-ticks"), 1, options.MaxTicks)) {
        error = "--max-ticks needs a positive number, not '" + line.Value("max-ticks") + "'";
        return false;
    }
    if (line.Has("seed") && !ReadNumber(line.Value("seed"), 0, options.Seed)) {
        error = "--seed needs a number of seconds since 1970, not '" + line.Value("seed") + "'";
        return false;
    }
    if (line.Has("platform")) {
        options.Platform = line.Value("platform");
        // The search compares std::string with each entry, so it matches the text and not the
        // pointers.
        if (std::find(std::begin(kRunPlatforms), std::end(kRunPlatforms), options.Platform) ==
            std::end(kRunPlatforms)) {
            error = "--platform takes offscreen or wayland, not '" + options.Platform + "'";
            return false;
        }
    }
    options.Flags = line.Has("flags");
    options.Strict = line.Has("strict");
    options.Autosave = line.Has("autosave");
    if (line.Has("lang")) options.Language = line.Value("lang");
    options.Original = line.Has("original");
    if (options.Original && !options.Language) {
        error = "--original shows the original beside a translation: it needs --lang";
        return false;
    }
    return true;
}

}  // namespace vrtool
