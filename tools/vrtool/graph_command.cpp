// vrtool graph: the game's route map as a picture (through Graphviz) or as
// DOT text.

#include "common/platform/atomic_file.h"
#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/graph/dot_text.h"
#include "tools/vrtool/graph/graphviz.h"
#include "tools/vrtool/graph/route_map.h"
#include "tools/vrtool/lint/game_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

namespace vrtool {

namespace {

constexpr const char* kCommand = "graph";

// The output's kind by its extension: "dot" for DOT text, else dot's -T.
struct OutputKind {
    // In lower case with its dot, as OutputOf compares it.
    const char* extension;
    const char* format;
};
constexpr OutputKind kOutputs[] = {{".dot", "dot"}, {".gv", "dot"}, {".svg", "svg"}, {".png", "png"}};

// Letter case does not matter: "Map.SVG" finds the svg entry. An extension that is not in the
// table, or none, gives nullptr.
const OutputKind* OutputOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const OutputKind& kind : kOutputs) {
        if (extension == kind.extension) return &kind;
    }
    return nullptr;
}

}  // namespace

// Checks the command line in full before the game is read, so a wrong extension is reported at
// once. The output stays nullptr without -o, which later means standard output.
int RunGraph(const Args& args) {
    CommandLine line(kCommand);
    line.AddValue("o");
    if (auto done = line.Parse(args)) return *done;
    if (line.Positional().size() != 1) return FailUsage(kCommand, "usage: vrtool graph GAME_DIR [-o FILE]");
    const std::string& dir = line.Positional().front();
    std::error_code ec;
    // The overload with an error code reports a folder that cannot be examined as missing instead
    // of throwing.
    if (!std::filesystem::is_directory(dir, ec)) return FailUsage(kCommand, dir + ": no such game folder");
    const OutputKind* output = nullptr;
    std::filesystem::path file;
    if (line.Has("o")) {
        file = line.Value("o");
        output = OutputOf(file);
        if (output == nullptr) return FailUsage(kCommand, file.string() + ": the map is written as .svg, .png or .dot");
    }

    const lint::GameFolder game(dir);
    // The folder exists but holds no game: a failure of the work and not of the command line,
    // hence Fail.
    if (!game.HasConfig()) return Fail(kCommand, dir + ": no SYSCFG, not a game folder");
    const std::string dot = graph::DotText(graph::BuildRouteMap(game));
    if (output == nullptr) {
        std::cout << dot;
        return kExitOk;
    }
    std::string bytes = dot;
    // DOT text is written as it is, so .dot and .gv outputs work without Graphviz installed.
    if (std::string(output->format) != "dot") {
        graph::Drawing drawing = graph::DrawWithDot(dot, output->format);
        if (!drawing.Error.empty()) return Fail(kCommand, drawing.Error);
        bytes = std::move(drawing.Bytes);
    }
    // Reached only once the picture is complete; when dot fails, an earlier file of that name is
    // left as it was.
    if (!vr::WriteFileAtomically(file, bytes)) return Fail(kCommand, "cannot write " + file.string());
    return kExitOk;
}

}  // namespace vrtool
