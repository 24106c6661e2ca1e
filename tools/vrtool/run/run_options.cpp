#include "tools/vrtool/run/run_options.h"

#include <charconv>

namespace vrtool {

namespace {

bool IsOption(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

// The whole of `text` as a number of at least `least`.
bool ReadNumber(const std::string& text, std::int64_t least, std::int64_t& number) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < least) return false;
    number = n;
    return true;
}

}  // namespace

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error) {
    options = RunOptions{};
    bool haveGame = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The option's value, the next argument; false when there is none.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || IsOption(args[i + 1])) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--start") {
            if (!value(options.StartScript)) return false;
            if (i + 1 < args.size() && !IsOption(args[i + 1]) && haveGame) options.StartSection = args[++i];
        } else if (arg == "--input") {
            if (!value(text)) return false;
            options.Input = text;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            options.Frames = text;
        } else if (arg == "--home") {
            if (!value(text)) return false;
            options.Home = text;
        } else if (arg == "--max-ticks") {
            if (!value(text)) return false;
            if (!ReadNumber(text, 1, options.MaxTicks)) {
                error = "--max-ticks needs a positive number, not '" + text + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            if (!ReadNumber(text, 0, options.Seed)) {
                error = "--seed needs a number of seconds since 1970, not '" + text + "'";
                return false;
            }
        } else if (arg == "--flags") {
            options.Flags = true;
        } else if (arg == "--strict") {
            options.Strict = true;
        } else if (arg == "--autosave") {
            options.Autosave = true;
        } else if (IsOption(arg) || (arg.size() > 1 && arg[0] == '-')) {
            error = "unknown option '" + arg + "'";
            return false;
        } else if (!haveGame) {
            options.Game = arg;
            haveGame = true;
        } else {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
    }
    if (!haveGame) {
        error = "no game folder given";
        return false;
    }
    return true;
}

}  // namespace vrtool
