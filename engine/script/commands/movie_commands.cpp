// The movie commands: "aviplay" leaves a play request with the movie's path
// and display rectangle, "avistop" a stop request; the main window serves
// both after the tick.

#include "common/platform/path_resolver.h"
#include "common/system/debug_log.h"
#include "engine/script/TVrScript.h"
#include "engine/script/core/integer_literal.h"

#include <array>

namespace vr {

namespace {

constexpr const char* kMovieExtension = ".avi";
// The name and the four sides of the display rectangle.
constexpr std::int32_t kMovieTokens = 5;

}  // namespace

void TVrScript::AVIPlay(const char* args) {
    // The click wait comes first: it holds even when there is no movie.
    WaitForClick = true;
    const StringList tokens = CutArgs(args, kMovieTokens);
    // Without a name there is nothing to look for.
    if (tokens.empty()) return;
    Requests.AviFile = GameConfig.MoviePath + "\\" + tokens[0];
    if (ExtensionOf(tokens[0]).empty()) Requests.AviFile += kMovieExtension;
    if (!Paths().IsFile(Requests.AviFile)) {
        debuglog::WriteSjis("ムービーがありません：", Requests.AviFile);
        return;
    }
    // A side that is not a number ends the command as the language's other
    // numbers do.
    std::array<std::int32_t, 4> sides{};
    for (std::size_t k = 1; k < tokens.size() && k <= sides.size(); ++k) sides[k - 1] = StrToInt(tokens[k]);
    SetAVIDrawRect(sides[0], sides[1], sides[2], sides[3]);
    Requests.AviRequest = kMediaPlay;
}

void TVrScript::AVIStop(const char*) { Requests.AviRequest = kMediaStop; }

}  // namespace vr
