// Presenting the back buffer and drawing dialogue and choices into the
// message panel at the bottom of the screen.

#include "common/platform/path_resolver.h"
#include "engine/render/blit.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/panel_text.h"

#include <QPainter>

namespace vr::ui {

namespace {

constexpr int kPanelWidth = 640;
constexpr int kPanelHeight = 130;

// The panel picture used when the game names none or it cannot be read:
// a dark band with a light rule along its top.
QImage DefaultPanel() {
    QImage panel = NewSurface(kPanelWidth, kPanelHeight, qRgb(16, 24, 56));
    QPainter painter(&panel);
    painter.fillRect(0, 0, kPanelWidth, 2, QColor(160, 176, 224));
    painter.fillRect(0, kPanelHeight - 1, kPanelWidth, 1, QColor(8, 12, 28));
    painter.end();
    // The top-left pixel is the panel's key colour: make it one that occurs
    // nowhere else, so the whole band stays opaque.
    panel.setPixel(0, 0, qRgb(255, 0, 255));
    return panel;
}

}  // namespace

void TFormMain::LoadMsgWndImage() {
    MsgBitmap = DefaultPanel();
    const std::string name = Script.GameConfig.MsgWndBG;
    if (name.empty()) return;
    QImage picture;
    try {
        if (Script.LoadBG(name.c_str(), picture) ||
            Script.LoadBG((System.GetPathName() + "\\" + name).c_str(), picture)) {
            MsgBitmap = picture;
        }
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void TFormMain::PresentBackBuffer() {
    CopyImage(presenter_->Canvas(), 0, 0, ScreenBitmap);
    presenter_->Flush();
}

void TFormMain::RefreshScreen() {
    PresentBackBuffer();
    const StringList& lines = Script.MessageLines;
    if (Script.WaitForClick && lines.size() > 1 && !lines[1].empty()) ShowMessage();
    const std::int32_t mode = Script.Choices.SelectMode;
    if (!ChoiceIdle && (mode == 1 || mode == 2)) ShowPanelChoices(Script.Choices.SelectList);
    Script.ScreenDirty = false;
}

void TFormMain::ShowMessage() {
    // Panel mode: the message window stays closed.
    if (MsgWindow.Visible) MsgWindow.Close();
    DrawPanelText(Script, kMessageRecord, -1, ChoiceTop, Script.MessageLines, presenter_.get(), ScreenBitmap,
                  MsgBitmap);
    // Told once per message, when it first reaches the screen; repaints are not.
    if (!MsgWindow.FTextShown && Script.Observer) Script.Observer->MessageShown(Script.MessageLines);
    MsgWindow.FTextShown = true;
}

void TFormMain::ShowPanelChoices(const StringList& captions) {
    const bool newOffer = ChoiceIdle;  // else a repaint or a moved highlight
    if (Skipping) SetSkipMode(false);
    ChoiceIdle = false;
    ChoiceLast = 0;
    InWindowChoice = false;
    if (MsgWindow.Visible) MsgWindow.Close();
    InWindowChoice = true;
    const std::int32_t highlighted = ChoiceCursor >= 0 ? kChoiceRecord + ChoiceCursor : -1;
    ChoiceLast = DrawPanelText(Script, kChoiceRecord, highlighted, ChoiceTop, captions, presenter_.get(),
                               ScreenBitmap, MsgBitmap);
    if (newOffer && Script.Observer) Script.Observer->ChoicesOffered(Script.Choices.SelectMode, captions);
}

void TFormMain::DrawPanelChoices() { ShowPanelChoices(Script.Choices.SelectList); }

}  // namespace vr::ui
