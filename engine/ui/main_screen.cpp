// Presenting the back buffer and drawing dialogue and choices into the
// message panel at the bottom of the screen.

#include "common/platform/path_resolver.h"
#include "engine/render/blit.h"
#include "engine/render/message_wrap.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/panel_text.h"
#include "engine/ui/text_reveal.h"

#include <QPainter>

namespace vr::ui {

namespace {

// Of a message, the lines the message window has labels for: the speaker
// and four text lines.
constexpr std::size_t kWindowLines = TFormMsg::kLabels;

}  // namespace

void TFormMain::LoadMsgWndImage() {
    // The panel picture as the game names it (found in the game folder as
    // well), then the window picture: the name that worked with "w" added.
    QImage panel;
    QImage window;
    const std::string name = Script.GameConfig.MsgWndBG;
    if (!name.empty()) {
        try {
            std::string found = name;
            if (!Script.LoadBG(found.c_str(), panel)) {
                found = System.GetPathName() + "\\" + name;
                if (!Script.LoadBG(found.c_str(), panel)) {
                    found.clear();
                    panel = QImage();
                }
            }
            if (!found.empty() && !Script.LoadBG((found + "w").c_str(), window)) window = QImage();
        } catch (const std::exception& e) {
            ShowError(e.what());
        }
    }
    MsgWindow.SetPictures(panel, window);
    MsgBitmap = MsgWindow.PanelPicture();
}

void TFormMain::PresentBackBuffer() {
    CopyImage(presenter_->Canvas(), 0, 0, ScreenBitmap);
    presenter_->Flush();
}

void TFormMain::RefreshScreen() {
    // The picture, the band's text, the choices and a movie are one frame.
    const FrameHold hold(*presenter_);
    PresentBackBuffer();
    const StringList& lines = Script.MessageLines;
    if (Script.WaitForClick && lines.size() > 1 && !lines[1].empty()) ShowMessage();
    const std::int32_t mode = Script.Choices.SelectMode;
    if (!ChoiceIdle && (mode == 1 || mode == 2)) ShowPanelChoices(Script.Choices.SelectList);
    // A playing movie stays in front of the game screen.
    RedrawMovie();
    Script.ScreenDirty = false;
}

void TFormMain::ShowMessage() {
    StringList& lines = Script.MessageLines;
    const bool first = !MsgWindow.FTextShown;
    if (first) writtenMessage_ = lines;
    const StringList& written = first ? writtenMessage_ : StringList();
    WrapMsgLines(lines);
    StringList shown = lines;
    if (windowMode_ && shown.size() > kWindowLines) shown.resize(kWindowLines);
    // Told once per message, when it first reaches the screen; repaints are not.
    if (first && translation_) {
        TranslateShownMessage(written);
        if (Script.Observer) {
            const QString& speaker = translatedMessage_.Speaker;
            std::vector<std::string> told{speaker.isEmpty() ? std::string("non") : speaker.toStdString()};
            for (qsizetype i = 1; i < shownMessage_.Lines.size(); ++i) {
                told.push_back(shownMessage_.Lines[i].toStdString());
            }
            Script.Observer->MessageTranslated(shown, told);
        }
    } else if (first && Script.Observer) {
        Script.Observer->MessageShown(shown);
    }
    if (first) MessageFirstShown(written, shown);
    if (translation_) {
        DrawTranslatedMessage();
        MsgWindow.FTextShown = true;
        return;
    }
    // While the text speed reveals it, the message's first characters only.
    const StringList drawn = comfort_.Revealing ? RevealedLines(lines, comfort_.RevealShown) : lines;
    if (windowMode_) {
        MsgWindow.ShowMsgText(drawn);
    } else {
        // Panel mode: the message window stays closed.
        if (MsgWindow.isVisible()) MsgWindow.Close();
        DrawPanelText(Script, kMessageRecord, -1, ChoiceTop, drawn, presenter_.get(), ScreenBitmap, MsgBitmap);
    }
    MsgWindow.FTextShown = true;
}

void TFormMain::ShowPanelChoices(const StringList& captions) {
    const bool newOffer = ChoiceIdle;  // else a repaint or a moved highlight
    if (Skipping) SetSkipMode(false);
    ChoiceIdle = false;
    ChoiceLast = 0;
    InWindowChoice = false;
    if (windowMode_) {
        // A repaint leaves the choices and their highlight as they are.
        const bool shownAnew = newOffer || !MsgWindow.isVisible() || !MsgWindow.FSelectMode;
        if (shownAnew) {
            MsgWindow.FSelectMode = true;
            if (translation_) {
                ShowTranslatedChoices(captions);
            } else {
                MsgWindow.ShowMsgText(captions);
            }
        }
        if (newOffer) TellChoices(Script.Choices.SelectMode, captions);
        if (shownAnew) PadChoicesOffered();
        return;
    }
    MsgWindow.FSelectMode = false;
    if (MsgWindow.isVisible()) MsgWindow.Close();
    InWindowChoice = true;
    if (translation_) {
        ShowTranslatedChoices(captions);
    } else {
        const std::int32_t highlighted = ChoiceCursor >= 0 ? kChoiceRecord + ChoiceCursor : -1;
        ChoiceLast = DrawPanelText(Script, kChoiceRecord, highlighted, ChoiceTop, captions, presenter_.get(),
                                   ScreenBitmap, MsgBitmap);
    }
    if (newOffer) TellChoices(Script.Choices.SelectMode, captions);
    if (newOffer) PadChoicesOffered();
}

void TFormMain::TellChoices(std::int32_t mode, const StringList& captions) {
    if (!Script.Observer) return;
    if (!translation_) {
        Script.Observer->ChoicesOffered(mode, captions);
        return;
    }
    std::vector<std::string> shown;
    for (const std::string& caption : captions) shown.push_back(Shown(caption).toStdString());
    Script.Observer->ChoicesTranslated(mode, captions, shown);
}

void TFormMain::DrawPanelChoices() { ShowPanelChoices(Script.Choices.SelectList); }

}  // namespace vr::ui
