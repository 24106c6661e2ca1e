/*
 * Defers loading the controller reader to a one-shot timer on the Qt event loop, then hands it to
 * the main window.
 */
#include "player/pad_start.h"

#include "common/system/debug_log.h"
#include "engine/pad/pad_module_loader.h"
#include "engine/pad/pad_reader.h"
#include "engine/ui/TFormMain.h"

#include <QTimer>

#include <iostream>

namespace brisel {

void StartPadsLater(vr::ui::TFormMain& main) {
    // With main as the timer's context, Qt drops the call if the window goes first, so the
    // captured reference cannot dangle.
    QTimer::singleShot(kPadStartDelayMs, &main, [&main] {
        std::string error;
        std::unique_ptr<vr::PadReader> reader =
            vr::LoadPadReader(vr::PadModulePlaces(), vr::ui::PadInput::MappingFile(), error);
        if (!reader) {
            std::cerr << "brisel: no game controllers: " << error << '\n';
            vr::debuglog::Write("no game controllers: " + error);
            return;
        }
        main.StartPads(std::move(reader));
    });
}

}  // namespace brisel
