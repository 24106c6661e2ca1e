// The main window's construction, showing and closing.

#include "engine/ui/TFormMain.h"

#include "common/platform/clock.h"
#include "common/platform/path_resolver.h"
#include "common/system/debug_log.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/battle_resources.h"
#include "engine/ui/TFormSysSelect.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

namespace vr::ui {

TFormMain::TFormMain(const StartOptions& options, QWidget* parent)
    : QMainWindow(parent),
      // Created hidden with the main window, and destroyed with it.
      MsgWindow(*new TFormMsg(
          this, [] { return Clock().Now(); }, options.Driver == LoopDriver::QtTimer)),
      TimeWindow(*new TFormTime(
          this, [] { return Clock().Now(); }, options.Driver == LoopDriver::QtTimer)),
      options_(options) {
    setObjectName("FormMain");
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The picture area paints itself black; the menu bar keeps the style's colours.
    view_ = new ScreenView(this);
    view_->setAttribute(Qt::WA_InputMethodEnabled, false);
    setCentralWidget(view_);
    view_->onMouseDown = [this](Qt::MouseButton button, QPoint pos) { FormMouseDown(button, pos); };
    view_->onMouseMove = [this](Qt::MouseButtons buttons, QPoint pos) { FormMouseMove(buttons, pos); };
    view_->onWheel = [this](int notches) { FormWheel(notches); };
    presenter_ = std::make_unique<ViewPresenter>(*view_);
    gameLoop_ = std::make_unique<GameLoop>(options.Driver, [this] { GameLoopTimer(); });
    pads_ = new PadInput(options.Driver == LoopDriver::QtTimer, this);
    ConnectPads();
    BuildMenus();
    ConnectWindowKeys();
    ConnectMsgWindow();
    imgTarget = TargetPicture();
    TimeWindow.onRunOut = [this] {
        if (Script.Observer && TimeWindow.isVisible()) Script.Observer->TimeWindowRanOut();
    };
    // Client area 640 x 480 below the menu bar; the window may be enlarged.
    resize(640, 480 + menuBar()->sizeHint().height());
    setFocusPolicy(Qt::StrongFocus);
    Script.WaveWaitHook = [this] { WhileWaveWaits(); };
    Script.Observer = options.Observer;
    Script.NoticeHook = [this](const std::string& notice) { Report(notice); };
    closeWatch_ = std::make_unique<BlockedCloseWatch>(this, [this] { CloseWhileBlocked(); });

    FormCreate();
    if (options.TextHook) SetTextHook(true);
    if (options.Watch) SetWatchingScripts(true);
}

TFormMain::~TFormMain() {
    gameLoop_->SetEnabled(false);
    CloseMoviePlayer();
    Paths().SetGameRoots({});
    if (debuglog::On()) debuglog::Close();
}

void TFormMain::SetDialogs(TFormSysSelect* sysSelect, TFormDataSel* dataSel) {
    sysSelect_ = sysSelect;
    dataSel_ = dataSel;
    // The choice window is shown without a nested event loop, so the game
    // loop runs on while it waits; its answer comes back here.
    if (sysSelect_) connect(sysSelect_, &QDialog::finished, this, [this](int result) { ChoiceWindowClosed(result); });
    if (sysSelect_) sysSelect_->onShown = [this] { PadDialogShown(sysSelect_); };
    if (dataSel_) {
        dataSel_->onShown = [this] { PadDialogShown(dataSel_); };
        dataSel_->onPadHighlight = [this](const std::string& kind, const std::string& what) {
            PadHighlighted(kind, what);
        };
    }
    for (QDialog* dialog : {static_cast<QDialog*>(sysSelect_), static_cast<QDialog*>(dataSel_)}) {
        if (dialog) dialog->installEventFilter(this);
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    const bool dialog = watched != nullptr && (watched == sysSelect_ || watched == dataSel_);
    if (!dialog || event->type() != QEvent::Close || ExitConfirmed) return QMainWindow::eventFilter(watched, event);
    // A dialog that ends itself (done) sends no close event here: this one
    // is the window system's (its close button, Alt+F4), or the main
    // window's own close button passed on by CloseWhileBlocked.
    if (!ConfirmExit()) {
        event->ignore();  // "no": back to the open choice or dialog
        return true;
    }
    ExitConfirmed = true;
    static_cast<QDialog*>(watched)->done(watched == dataSel_ ? TFormDataSel::kCancel : 0);
    close();
    return true;
}

void TFormMain::CloseWhileBlocked() {
    if (ExitConfirmed) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && (modal == sysSelect_ || modal == dataSel_)) modal->close();
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!ExitConfirmed && !ConfirmExit()) {
        event->ignore();
        return;
    }
    ExitConfirmed = true;
    FormClose();
    event->accept();
}

void TFormMain::FormClose() {
    Closing = true;
    InputEnabled = false;
    gameLoop_->SetEnabled(false);
    if (Skipping) SetSkipMode(false);
    MsgWindow.ResetMsgState();
    MsgWindow.HideMsgText();
    MsgWindow.Close();
    HideTimeWindow();
    StopMidi();
    StopVoice();
    StopSound();
    StopMovie();
    // The settings keep the windowed position, not the full screen's.
    if (fullScreen_) LeaveFullScreen();
    if (BacklogShown()) CloseBacklog();
    // The window goes before the files are written, so that the player sees
    // it close at once; the position saved is the one it had (hiding keeps
    // the geometry).
    hide();
    SaveSettings();
    SaveReadMarks();
    StopExtraSaves();
}

}  // namespace vr::ui
