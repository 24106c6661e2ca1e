// The backlog: the last messages, read back over the dimmed game screen
// while the game waits. It opens with the wheel turned away from the
// player or Page Up, scrolls with the wheel and the arrow and page keys,
// and closes with the wheel turned past the newest message, Escape or a
// right click. A click on a message's mark, or Enter for the message at the
// foot, plays its voice again. The game loop rests while it is open.

#include "engine/render/blit.h"
#include "engine/ui/TFormMain.h"

#include <QKeyEvent>

#include <filesystem>

namespace vr::ui {

namespace {

// Page Up and Page Down move by this many messages.
constexpr std::ptrdiff_t kBacklogPage = 5;

}  // namespace

void TFormMain::OpenBacklog() {
    TextComfortState& c = comfort_;
    // Only while the game waits for the player, and with something to read.
    const bool waits = Script.WaitForClick || PanelChoicesShown() || WindowChoicesShown();
    if (c.BacklogOpen || c.Log.Empty() || !InputEnabled || !gameLoop_->Enabled() || !waits || Closing) return;
    c.BacklogOpen = true;
    c.LoopWasOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    // The game screen without the message panel: the backlog shows the
    // current message itself, at its foot.
    c.BacklogBase = ScreenBitmap.copy();
    c.BacklogBottom = c.Log.Size() - 1;
    if (Script.Observer) Script.Observer->BacklogOpened(c.Log.Size());
    DrawBacklog();
}

void TFormMain::CloseBacklog() {
    TextComfortState& c = comfort_;
    if (!c.BacklogOpen) return;
    c.BacklogOpen = false;
    c.BacklogBase = QImage();
    c.Page = BacklogPage();
    if (Script.Observer) Script.Observer->BacklogClosed();
    RefreshScreen();
    gameLoop_->SetEnabled(c.LoopWasOn);
}

void TFormMain::DrawBacklog() {
    TextComfortState& c = comfort_;
    c.Page = DrawBacklogPage(c.BacklogBase, c.Log, c.BacklogBottom);
    CopyImage(presenter_->Canvas(), 0, 0, c.Page.Picture);
    presenter_->Flush();
    if (Script.Observer) {
        const BacklogEntry& entry = c.Log.At(c.BacklogBottom);
        StringList lines{entry.Speaker.empty() ? std::string("non") : entry.Speaker};
        lines.insert(lines.end(), entry.Lines.begin(), entry.Lines.end());
        Script.Observer->BacklogAt(c.BacklogBottom + 1, lines);
    }
}

void TFormMain::MoveBacklog(std::ptrdiff_t by) {
    TextComfortState& c = comfort_;
    const auto last = static_cast<std::ptrdiff_t>(c.Log.Size()) - 1;
    const auto bottom = static_cast<std::ptrdiff_t>(c.BacklogBottom);
    // Past the newest message the backlog gives way to the game.
    if (bottom + by > last) {
        CloseBacklog();
        return;
    }
    const std::ptrdiff_t moved = std::max<std::ptrdiff_t>(0, bottom + by);
    if (moved == bottom) return;
    c.BacklogBottom = static_cast<std::size_t>(moved);
    DrawBacklog();
}

void TFormMain::FormWheel(int notches) {
    if (!InputEnabled) return;
    if (!BacklogShown()) {
        if (notches <= 0) return;
        // The first notch opens it, the rest scroll back.
        OpenBacklog();
        if (BacklogShown() && notches > 1) MoveBacklog(1 - notches);
        return;
    }
    MoveBacklog(-notches);
}

bool TFormMain::TextComfortKey(int key) {
    if (!BacklogShown()) {
        if (key == Qt::Key_PageUp) {
            OpenBacklog();
            return true;
        }
        if (key == Qt::Key_A) {
            SetAutoAdvance(!comfort_.Auto);
            return true;
        }
        return false;
    }
    // While the backlog is open it takes every key.
    switch (key) {
        case Qt::Key_Escape: CloseBacklog(); break;
        case Qt::Key_Up: MoveBacklog(-1); break;
        case Qt::Key_Down: MoveBacklog(1); break;
        case Qt::Key_PageUp: MoveBacklog(-kBacklogPage); break;
        case Qt::Key_PageDown: MoveBacklog(kBacklogPage); break;
        case Qt::Key_Home: MoveBacklog(-static_cast<std::ptrdiff_t>(comfort_.BacklogBottom)); break;
        case Qt::Key_End:
            MoveBacklog(static_cast<std::ptrdiff_t>(comfort_.Log.Size() - 1 - comfort_.BacklogBottom));
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: ReplayBacklogVoice(comfort_.BacklogBottom); break;
        default: break;
    }
    return true;
}

void TFormMain::BacklogClick(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) {
        CloseBacklog();
        return;
    }
    if (button != Qt::LeftButton) return;
    for (const BacklogMark& mark : comfort_.Page.Marks) {
        if (mark.Area.contains(pos)) {
            ReplayBacklogVoice(mark.Entry);
            return;
        }
    }
}

void TFormMain::ReplayBacklogVoice(std::size_t entry) {
    if (entry >= comfort_.Log.Size()) return;
    const BacklogEntry& e = comfort_.Log.At(entry);
    std::error_code ec;
    // A voice whose file has gone since (an update, a disc taken out) stays silent.
    if (e.Voice.empty() || !std::filesystem::is_regular_file(e.Voice, ec)) return;
    Script.ReplayVoice(e.VoiceKind, e.Voice);
}

}  // namespace vr::ui
