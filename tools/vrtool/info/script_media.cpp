/*
 * Collects the distinct movie and MIDI names that a game's scripts play. Each script is loaded
 * from its container and read line by line with the linter's parser, and names are case folded
 * before they enter a set, so repeated plays count once. For music and sounds the file found on
 * disk decides whether it is MIDI; the extension written in the script counts only when no file is
 * found.
 */
#include "tools/vrtool/info/script_media.h"

#include "common/platform/path_resolver.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"
#include "tools/vrtool/lint/line_reader.h"
#include "tools/vrtool/lint/words.h"

#include <strings.h>

namespace vrtool::info {

namespace {

constexpr int kMidiType = 0;                     // the place of ".mid" in lint::kSoundExtensions
constexpr const char* kMovieExtension = ".avi";  // given to a movie name without one

// The sizes are compared first because a comparison of zero characters succeeds, and a name
// without an extension would pass as MIDI.
bool IsMidiName(std::string_view name) {
    const std::string_view ext = vr::ExtensionOf(name);
    const std::string_view midi = lint::kSoundExtensions[kMidiType];
    return ext.size() == midi.size() && strncasecmp(ext.data(), midi.data(), ext.size()) == 0;
}

}  // namespace

ScriptMedia MediaOfScripts(const lint::GameFolder& game) {
    const vr::tagGAMECONFIG& config = game.Config();
    ScriptMedia media;
    for (const lint::FoundFile& script : game.FilesOf(config.ScriptPath, vr::kContainerExtensions)) {
        vr::TextLines lines;
        vr::TVrBinIO().LoadTargetFile(script.Type, script.Path, lines);
        for (std::string_view raw : lines) {
            const lint::ScriptLine line = lint::ReadLine(raw);
            // KeywordOf is reached only with a known keyword, on a command that starts its line.
            if (line.Kind != lint::LineKind::kCommand || line.PrefixAt != 0 || line.Keyword < 0) continue;
            const std::string keyword = lint::KeywordOf(line);
            const vr::StringList words = lint::Words(line.Args);
            if (words.empty()) continue;
            if (keyword == "aviplay") {
                // "op" and "op.avi" are one movie.
                const bool bare = vr::ExtensionOf(words[0]).empty();
                media.Movies.insert(vr::sjis::FoldCase(words[0] + (bare ? kMovieExtension : "")));
            } else if (keyword == "bgm" || keyword == "se") {
                const std::string& folder = keyword == "bgm" ? config.BgmPath : config.SePath;
                const auto found = game.FindWith(game.DataPath(folder) + "\\" + words[0], lint::kSoundExtensions);
                // "song" counts if the search finds song.mid; with no file it has no extension and
                // does not count.
                if (found ? found->Type == kMidiType : IsMidiName(words[0])) {
                    media.Midi.insert(vr::sjis::FoldCase(words[0]));
                }
            }
        }
    }
    return media;
}

}  // namespace vrtool::info
