// Brisel, the Varnelo player.
//
// The game window is not built yet: for now the player checks the game's
// opening script and lists its sections, so the build can be tried end to end.

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/script/TVrScript.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

void PrintHelp() {
    std::cout << "usage: brisel [--game DIR]\n"
                 "  --game DIR   the game folder (default: $VARNELO_GAME, else the bundled demo)\n"
                 "  --help       this text\n"
                 "  --version    the version\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string game = std::getenv("VARNELO_GAME") ? std::getenv("VARNELO_GAME") : VARNELO_DEMO_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "brisel " << VARNELO_VERSION << '\n';
            return 0;
        }
        if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
            continue;
        }
        std::cerr << "brisel: unknown argument '" << argv[i] << "' (see --help)\n";
        return 2;
    }

    vr::TVrSystem::SetProgramFolder(std::filesystem::absolute(game).string());
    vr::TVrScript script;
    script.GameConfig.ScriptPath = script.System.GetPathName() + "\\script";
    if (!script.LoadScriptFile("opn")) {
        std::cerr << "brisel: no opening script 'opn' in " << script.GameConfig.ScriptPath << '\n';
        return 1;
    }
    std::cout << "Brisel " << VARNELO_VERSION << ": the game window is not built yet.\n"
              << "Opening script of " << game << ": " << script.SectionCount << " sections\n";
    for (const auto& section : script.SectionTable) {
        std::cout << "  " << vr::sjis::ToUtf8(section.TagName) << " (lines " << section.StartLine << '-'
                  << section.EndLine << ")\n";
    }
    return 0;
}
