// "vrtool tr extract" and "tr check" on untrusted scripts: the input's
// lines become the start-up script of a game folder; its template is
// written, read back through libgettextpo with every entry translated by
// its own text, and checked against the game.

#include "common/platform/leak_allowances.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/tr/game_texts.h"
#include "tools/vrtool/tr/pot_writer.h"
#include "tools/vrtool/tr/tr_check.h"

#include <QGuiApplication>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>

extern "C" const char* __lsan_default_suppressions() { return vr::kLeakAllowances; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_tr";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const auto game = fuzzing::ScratchFolder() / "game";
    fuzzing::WriteInput("game/script/opn.txt", data, size);
    static const bool config = [] {
        std::ofstream(fuzzing::ScratchFolder() / "game/SYSCFG.TXT")
            << "AppName=Fuzz\r\nScriptPath=\\script\r\nCharSet=;12;1;0;16;16;24;12\r\nCharSet=;12;0;0;0;16;40;40\r\n";
        return true;
    }();
    (void)config;
    const vrtool::lint::GameFolder folder(game);
    std::vector<std::string> skipped;
    const std::vector<vrtool::tr::GameText> texts = vrtool::tr::ReadGameTexts(folder, skipped);
    std::string po = vrtool::tr::WritePot(texts, "Fuzz");
    // Every msgstr "" becomes its msgid: a translation that fills each place.
    std::string translated;
    std::istringstream in(po);
    std::string id;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgid ", 0) == 0) id = line.substr(6);
        if (line == "msgstr \"\"" && !id.empty() && id != "\"\"") line = "msgstr " + id;
        translated += line + "\n";
    }
    const auto file =
        fuzzing::WriteInput("xx.po", reinterpret_cast<const std::uint8_t*>(translated.data()), translated.size());
    std::ostringstream out;
    vrtool::tr::RunCheck({game.string(), file.string()}, out);
    return 0;
}
