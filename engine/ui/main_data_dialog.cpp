// The save/load procedure around the slot dialog.

#include "common/platform/sjis.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/window_placement.h"

namespace vr::ui {

namespace {
constexpr const char* kSaveFailed = "データの保存処理に失敗しました。";
constexpr const char* kLoadFailed = "データの読み込み処理に失敗しました。";
}  // namespace

void TFormMain::OpenDataDialog(bool saveMode) {
    if (!dataSel_) return;
    // The backlog gives the screen back first (and the loop its state).
    if (BacklogShown()) CloseBacklog();
    // 1. Stop the loop, skip mode, the voice and the click wait.
    const bool loopWasOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    SkippingSaved = Skipping;
    if (Skipping) SetSkipMode(false);
    StopVoice();
    const bool waitedForClick = Script.WaitForClick;
    Script.WaitForClick = false;

    // 2. The screen without the message panel.
    ChoiceIdle = true;
    RefreshScreen();
    MsgWindow.Close();
    ChoiceIdle = false;

    // 3. The dialog, filled from the save index.
    std::string caption;
    std::string afterTag;
    Script.GetGameDataIndex(caption, afterTag);
    dataSel_->EmptySlotText = Script.GameConfig.DataIndexStr;
    dataSel_->SetSlotTexts(Script.Persist.DataIndexList);
    HandThumbnails();
    dataSel_->SaveCaption = caption;
    dataSel_->SaveMode = saveMode ? 1 : 0;
    const QRect main = frameGeometry();
    const QSize size = dataSel_->frameGeometry().size();
    if (WindowsCanBePlaced()) {
        dataSel_->move(main.x() + (main.width() - size.width()) / 2, main.y() + (main.height() - size.height()) / 2);
    }
    const int slot = dataSel_->exec();
    // Quitting from the dialog has closed the window meanwhile: nothing to
    // go back to.
    if (ExitConfirmed) return;

    // 4. A slot was chosen.
    if (slot > 0) {
        if (saveMode) {
            dataSel_->GetSlotTexts(Script.Persist.DataIndexList);
            if (Script.SetGameDataIndex(slot - 1)) {
                // The picture beside the save, written after it: it can
                // only cost the picture.
                WriteSlotThumbnail(slot - 1);
            } else {
                System.ShowErrorMsg(sjis::FromUtf8(kSaveFailed).c_str());
            }
        } else if (Script.LoadGameData(slot - 1)) {
            ResetGame(false);
            InputEnabled = true;
            ChoiceIdle = true;
            gameLoop_->SetEnabled(true);
            return;
        } else {
            System.ShowErrorMsg(sjis::FromUtf8(kLoadFailed).c_str());
        }
    }

    // 5. Back to the game where it was.
    InputEnabled = true;
    ChoiceIdle = true;
    Script.Requests.DataDialogRequest = kNoRequest;
    Skipping = SkippingSaved;
    Script.WaitForClick = waitedForClick;
    RefreshScreen();
    gameLoop_->SetEnabled(loopWasOn);
    if (!afterTag.empty()) Script.JumpTag(afterTag);
}

}  // namespace vr::ui
