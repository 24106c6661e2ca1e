// Wendrup, the Varnelo updater: one at a time, the update and the
// installation from the command line or the program's folder and the
// registry, then the dialog on Qt Widgets.

#include "common/platform/display_check.h"
#include "common/platform/fast_exit.h"
#include "common/platform/instance_lock.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/message_box_qt.h"
#include "updater/TFormMain.h"
#include "updater/command_line.h"
#include "updater/exit_codes.h"
#include "updater/updater_texts.h"

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace vr::updater;
    // A reader of the log that goes away ("wendrup --yes | head -1") must
    // not end an update half copied: a write to it fails quietly instead.
    std::signal(SIGPIPE, SIG_IGN);
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.Error.empty()) {
        std::cerr << "wendrup: " << line.Error << " (see --help)\n";
        return kExitBadCommandLine;
    }
    if (line.Help) {
        std::cout << CommandLineHelp();
        return kExitDone;
    }
    if (line.Version) {
        std::cout << "wendrup " << VARNELO_VERSION << '\n';
        return kExitDone;
    }

    // Without questions there is nothing to show; it runs without a display.
    if (line.Yes) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own platform plugin would abort with its raw text.
    if (!vr::DisplayExpected()) {
        std::cerr << kNoDisplay << '\n';
        return kExitBadCommandLine;
    }

    // A second updater ends at once, silently, before any window.
    std::optional<vr::InstanceLock> lock(std::in_place, QString::fromUtf8(kInstanceName));
    if (!lock->TryLock()) return kExitAlreadyRunning;

    QApplication app(argc, argv);
    // The name only: a display name would be added to every window caption.
    QApplication::setApplicationName(QString::fromUtf8(kAppTitle));

    const std::string from = line.From ? *line.From : QApplication::applicationDirPath().toStdString();
    vr::TVrSystem::SetProgramFolder(std::filesystem::absolute(from).lexically_normal().string());
    // Boxes are answered by nobody with --yes: they go to standard error.
    if (!line.Yes) vr::InstallQtMessageBoxes();

    UpdateOptions options;
    options.Game = line.Game;
    options.NonInteractive = line.Yes;
    options.Log = line.Yes ? &std::cout : nullptr;
    int code = kExitNotComplete;
    try {
        TFormMain form(options);
        // On the offscreen platform nobody sees the windows: they still work
        // (shown, the bar's position kept, the stop button), but painting
        // them would load the font database for nothing, about a third of
        // the start-up's time.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            form.setUpdatesEnabled(false);
            form.Info.setUpdatesEnabled(false);
        }
        code = form.exec();
    } catch (const std::exception& e) {
        vr::TVrSystem().ShowErrorMsg(vr::sjis::FromUtf8(e.what()).c_str());
    }
    // Everything is written; the application object's teardown would only
    // cost time (the platform's font database loads fontconfig's whole
    // configuration just to let it go).
    lock.reset();  // its file goes, as on a normal exit
    vr::EndWithoutTeardown(code);
}
