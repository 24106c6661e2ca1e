// Brisel, the Varnelo player: one player at a time, the game folder from
// the command line (else the bundled demo, else a folder dialog), then the
// main window and its dialogs on Qt Widgets. When the player picks another
// game in the tools menu, the program starts itself again on it.

#include "common/platform/display_check.h"
#include "common/platform/instance_lock.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/app_paths.h"
#include "common/system/message_box_qt.h"
#include "engine/render/font_faces.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "engine/ui/command_line.h"
#include "engine/ui/game_folder_dialog.h"
#include "engine/ui/handheld_display.h"
#include "engine/ui/recent_games.h"
#include "player/bundled_demo.h"
#include "player/desktop_entry_install.h"
#include "player/fast_exit.h"
#include "player/pad_start.h"
#include "player/exit_codes.h"
#include "player/script_lint.h"

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const vr::ui::CommandLine line = vr::ui::ParseCommandLine(args);
    if (!line.Error.empty()) {
        std::cerr << "brisel: " << line.Error << " (see --help)\n";
        return brisel::kExitUsage;
    }
    if (line.Help) {
        std::cout << vr::ui::CommandLineHelp();
        return brisel::kExitOk;
    }
    if (line.Version) {
        std::cout << "brisel " << VARNELO_VERSION << '\n';
        return brisel::kExitOk;
    }

    if (line.InstallDesktopEntry) return brisel::InstallDesktopEntry(*line.Game, std::cout, std::cerr);

    std::string game;
    if (const char* env = std::getenv("VARNELO_GAME"); env && *env) game = env;
    if (line.Game) game = *line.Game;
    if (game.empty()) {
        if (const auto demo = brisel::BundledDemo()) game = demo->string();
    }
    // Nothing named and no demo beside the player: the player is asked.
    const bool askForGame = game.empty();
    std::error_code ec;
    if (!askForGame && !std::filesystem::is_directory(game, ec)) {
        std::cerr << "brisel: no game folder '" << game << "'\n";
        return brisel::kExitUsage;
    }
    if (!vr::DisplayExpected()) {
        std::cerr << "brisel: no display: DISPLAY and WAYLAND_DISPLAY are not set"
                     " (to run without one, set QT_QPA_PLATFORM=offscreen)\n";
        return brisel::kExitUsage;
    }

    // What started the player (a desktop launcher, a reader of the text
    // hook) may close its end of our output while the game goes on: a write
    // there then fails quietly instead of ending the game unsaved.
    std::signal(SIGPIPE, SIG_IGN);

    // One player at a time for this user, whatever the game: a second start
    // ends at once, without a box, before it opens the display.
    const QString lockName = QStringLiteral("Varnelo");
    auto lock = std::make_unique<vr::InstanceLock>(lockName);
    if (!lock->TryLock()) {
        std::cerr << "brisel: already running (one player at a time; lock "
                  << vr::InstanceLock::PathOf(lockName).toStdString() << ")\n";
        return brisel::kExitFailure;
    }

    // fontconfig's configuration and font list take a good part of the
    // start-up, and only the first text needs them: they are read meanwhile.
    vr::StartReadingFontConfiguration();

    QApplication app(argc, argv);
    // The window's class (X11's WM_CLASS "brisel", "Varnelo") and its
    // Wayland app id name the desktop entry's StartupWMClass and file, so
    // that a dock shows the launcher's icon for the running player.
    QApplication::setApplicationName("Varnelo");
    QApplication::setApplicationDisplayName("Varnelo");
    QGuiApplication::setDesktopFileName(QStringLiteral("org.varnelo.Brisel"));

    if (askForGame) {
        game = vr::ui::ChooseGameFolder(nullptr);
        if (game.empty()) return brisel::kExitOk;  // the player chose none
    }
    const std::string folder = std::filesystem::absolute(game).lexically_normal().string();
    vr::TVrSystem::SetProgramFolder(folder);
    vr::InstallQtMessageBoxes();

    vr::ui::StartOptions options;
    options.Debug = line.Debug;
    options.HoldsPlayerLock = true;
    options.StartScript = vr::sjis::FromUtf8(line.Script);
    options.StartSection = vr::sjis::FromUtf8(line.Section);
    options.Report = [](const std::string& problem) { std::cerr << "brisel: " << problem << std::endl; };
    options.TextHook = line.TextHook;
    options.Language = line.Language;
    // A handheld's display: full screen, the picture fitted. Not where no
    // one sees a screen (the offscreen and minimal platforms of tests).
    const QString platform = QGuiApplication::platformName();
    options.Handheld = platform != "offscreen" && platform != "minimal" && vr::ui::IsHandheld(vr::ui::CurrentDisplay());
    // Each message on its own, at once, for whatever reads the pipe.
    options.TextHookOut = [](const std::string& text) { std::cout << text << std::flush; };
    options.Watch = line.Watch;
    options.ScriptChanged = [folder](const std::filesystem::path& file) {
        brisel::PrintScriptErrors(folder, file, std::cerr);
    };

    int code = brisel::kExitOk;
    std::string nextGame;
    try {
        // The windows in their order: the main window, then its dialogs.
        vr::ui::TFormMain main(options);
        vr::ui::TFormSysSelect sysSelect(&main);
        vr::ui::TFormDataSel dataSel(&main);
        main.SetDialogs(&sysSelect, &dataSel);
        if (!main.ConfigMissing()) {
            // The game played is the installation an update goes into; a
            // folder the player cannot play is none.
            vr::TVrSystem().SetRegAppPath(vr::kPlayerAppPathKey, vr::sjis::FromUtf8(folder).c_str());
            vr::ui::RememberGame(folder);
            main.FillRecentGames();
        }
        main.show();
        brisel::StartPadsLater(main);
        // Without a configuration the game never starts: once the error box
        // is answered, an empty window would only wait to be closed.
        if (main.ConfigMissing() && !main.Loop().Enabled()) return brisel::kExitFailure;
        code = QApplication::exec();
        nextGame = main.NextGame();
        // Closing the window wrote what must be kept (settings, read marks;
        // saves were written when made), so the process can end here:
        // tearing down the windows, surfaces and libraries one by one only
        // made the player linger after its window was gone.
        if (nextGame.empty() && brisel::MayEndWithoutTeardown()) {
            lock.reset();  // its file goes, as on a normal exit
            brisel::EndWithoutTeardown(code);
        }
    } catch (const std::exception& e) {
        std::cerr << "brisel: " << e.what() << std::endl;
        vr::TVrSystem().ShowErrorMsg(vr::sjis::FromUtf8(e.what()).c_str());
        code = brisel::kExitFailure;
    }
    if (!nextGame.empty()) {
        // The windows are gone and the settings saved; the new start takes
        // the lock again, so this one lets it go first.
        lock.reset();
        std::string self = "/proc/self/exe";
        std::string option = "--game";
        char* next[] = {argv[0], option.data(), nextGame.data(), nullptr};
        execv(self.c_str(), next);
        std::cerr << "brisel: cannot start again for '" << nextGame << "'\n";
        return brisel::kExitFailure;
    }
    return code;
}
