// Choices: the choice window of "sys_sel", taking a choice, and the
// player's acknowledgement of a message.

#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "engine/ui/window_placement.h"

namespace vr::ui {

namespace {

// A coordinate of the choice window from its position code: `centre`,
// `low` and `high` are the codes for centred, aligned with the main
// window's left (top) edge and with its right (bottom) edge.
int Place(std::int32_t code, int mainPos, int mainSize, int size, std::int32_t low, std::int32_t high) {
    if (code == kSelectPosCenter) return mainPos + (mainSize - size) / 2;
    if (code == low) return mainPos;
    if (code == high) return mainPos + mainSize - size;
    return code;
}

}  // namespace

void TFormMain::ShowChoiceWindow(const StringList& captions) {
    if (Skipping) SetSkipMode(false);
    RefreshScreen();
    MsgWindow.Close();
    ChoiceIdle = false;
    if (sysSelect_) {
        if (translation_) {
            QStringList shown;
            for (const std::string& caption : captions) shown << Shown(caption);
            sysSelect_->SetChoices(captions, shown, QString::fromStdString(translation_->Language()));
        } else {
            sysSelect_->SetChoices(captions);
        }
        const QRect main = frameGeometry();
        const QSize size = sysSelect_->frameGeometry().size();
        const ChoiceState& c = Script.Choices;
        if (WindowsCanBePlaced()) {
            sysSelect_->move(
                Place(c.SelectPosX, main.x(), main.width(), size.width(), kSelectPosLeft, kSelectPosRight),
                Place(c.SelectPosY, main.y(), main.height(), size.height(), kSelectPosTop, kSelectPosBottom));
        }
        // Modal to the main window, but no nested loop: the game loop's
        // ticks (an animation, a scroll) go on behind it. The pick comes
        // back through ChoiceWindowClosed.
        sysSelect_->open();
        TellChoices(kSelectWindow, captions);
        if (PadsConnected() && sysSelect_->CurrentChoice >= 1)
            PadHighlighted("choice", std::to_string(sysSelect_->CurrentChoice));
        return;
    }
    ChoiceIdle = true;
}

void TFormMain::ChoiceWindowClosed(int result) {
    // 0 or less (closed some other way, or a click with nothing
    // highlighted): no choice; the window is offered again.
    if (result > 0 && result <= static_cast<int>(Script.TargetList.size())) {
        TakeChoice(Script.TargetList[static_cast<std::size_t>(result - 1)]);
    }
    ChoiceIdle = true;
}

void TFormMain::ClearChoices() {
    ChoiceIdle = true;
    InWindowChoice = false;
    ChoiceCursor = -1;
    MsgWindow.ResetMsgState();
    if (MsgWindow.isVisible()) {
        MsgWindow.HideMsgText();
    } else {
        RefreshScreen();
    }
}

void TFormMain::TakeChoice(const std::string& target) {
    if (Script.Choices.SelectMode != kSelectWindow) ClearChoices();
    Script.ChoiceTaken(target);
    if (Script.WaitForClick) Advance();
}

void TFormMain::Advance() {
    StopMovie();
    if (!Script.WaitForClick) return;
    Script.WaitForClick = false;
    StopVoice();
    MsgWindow.ResetMsgState();
    MsgWindow.HideMsgText();
}

}  // namespace vr::ui
