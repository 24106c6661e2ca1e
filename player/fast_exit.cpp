/*
 * Asks Qt's clipboard whether this program still owns its content; no clipboard counts as no.
 */
#include "player/fast_exit.h"

#include <QClipboard>
#include <QGuiApplication>

namespace brisel {

bool MayEndWithoutTeardown() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard == nullptr || !clipboard->ownsClipboard();
}

}  // namespace brisel
