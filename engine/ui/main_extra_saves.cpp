// The player's own saves beside the ten slots: the picture of the last
// save point (the slots' thumbnails), the quick save on F5 and F9, and the
// ring of autosaves made as play passes save points, written by a thread of
// their own.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "common/platform/text_field.h"
#include "common/system/debug_log.h"
#include "engine/images/thumbnail.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/slot_text.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/own_settings.h"
#include "engine/ui/save_thumbnails.h"

#include <QAction>
#include <QApplication>

namespace vr::ui {

namespace {

constexpr const char* kAutosaveSetting = "Autosave";
constexpr const char* kSaveFailed = "データの保存処理に失敗しました。";
constexpr const char* kLoadFailed = "データの読み込み処理に失敗しました。";
constexpr const char* kAutosaveFailed = "オートセーブを保存できません。オートセーブせずに続けます。\n";
constexpr const char* kNoAutosave = "（なし）";
using persist::SlotRecords;

const char* const kAutoloadItems[persist::kAutosaveCount] = {"Autoload1", "Autoload2", "Autoload3"};

// "date caption" of a save's record, as the slot list shows it (UTF-8).
std::string Utf8SlotText(const tagGAMEDATAINDEX& record) { return sjis::ToUtf8(persist::SlotText(record)); }

bool HasSavePoint(const tagGAMEDATAINDEX& point) { return point.ScriptFile[0] != '\0' && point.ResumeTag[0] != '\0'; }

}  // namespace

void TFormMain::StartExtraSaves() {
    const std::optional<std::int32_t> kept = ReadOwnInt(kOwnSettingsKey, kAutosaveSetting);
    autosaveOn_ = options_.Autosave.value_or(!kept || *kept != 0);
    SetMenuChecked("Autosave", autosaveOn_);
    for (const char* name : {"mnuQuickSave", "mnuQuickLoad"}) {
        // The keys work in full screen too, where the menu bar is hidden.
        if (QAction* action = MenuAction(name)) addAction(action);
    }
    if (configMissing_) {
        for (const char* name : {"QuickSave", "QuickLoad", "Autosave"}) SetMenuEnabled(name, false);
        ShowAutosaveItems();
        return;
    }
    const tagGAMECONFIG& config = Script.GameConfig;
    if (options_.HoldsPlayerLock) persist::TidyExtraSaves(config);
    SlotRecords records;
    persist::ReadAutosaveIndex(config, records);
    autosaves_.Reset(records);
    // The game's Load items stay the game's: they follow its slots alone.
    // The autosave items follow the autosaves; F9 without a quick save says
    // so in the title.
    autosaveWriter_ = std::make_unique<persist::AutosaveWriter>(config.AppName, persist::AutosaveIndexName(config),
                                                                persist::AutosaveJournalName(config));
    ShowAutosaveItems();
}

void TFormMain::StopExtraSaves() {
    // What is waiting is written before the program ends.
    autosaveWriter_.reset();
}

void TFormMain::FlushAutosaves() {
    if (autosaveWriter_) autosaveWriter_->Flush();
}

void TFormMain::ShowAutosaveItems() {
    for (std::int32_t n = 0; n < persist::kAutosaveCount; ++n) {
        const tagGAMEDATAINDEX& record = autosaves_.At(n);
        const bool present = record.Slot != -1;
        const QString text = QString::fromUtf8(present ? Utf8SlotText(record) : std::string(kNoAutosave));
        for (const QString& name : {QString("mnu") + kAutoloadItems[n], QString("pmnu") + kAutoloadItems[n]}) {
            if (QAction* action = MenuAction(name)) {
                action->setText(text);
                action->setEnabled(present);
            }
        }
    }
}

void TFormMain::mnuAutosaveClick() {
    autosaveOn_ = !autosaveOn_;
    SetMenuChecked("Autosave", autosaveOn_);
    WriteOwnInt(kOwnSettingsKey, kAutosaveSetting, autosaveOn_ ? 1 : 0);
}

void TFormMain::FollowSavePoint() {
    const std::uint32_t passed = Script.Persist.SavePointsPassed;
    if (passed == seenSavePoints_) return;
    seenSavePoints_ = passed;
    // The screen at the end of the tick that passed the save point: the
    // scene the save resumes in, without the message panel.
    savePointPicture_ = ScreenBitmap.copy();
    if (AutosaveOn() && autosaveWriter_ && HasSavePoint(Script.Persist.SavePoint)) Autosave();
}

void TFormMain::Autosave() {
    const tagGAMECONFIG& config = Script.GameConfig;
    const tagGAMEDATAINDEX& record = autosaves_.Push(Script.Persist.SavePoint, Clock().WallSeconds(), config.AppName);
    const std::string fileName(GetText(record.FileName));
    persist::Autosave save{fileName, Script.SaveBytesNow(), persist::ThumbnailName(fileName),
                           ThumbnailMaker(savePointPicture_)};
    if (!autosaveWriter_->Submit(std::move(save), persist::SaveIndexBytes(config, autosaves_.Records()))) return;
    ShowAutosaveItems();
    if (Script.Observer) Script.Observer->Autosaved(record.Slot + 1);
}

void TFormMain::ServeAutosaveFailure() {
    if (!autosaveWriter_ || autosaveStopped_) return;
    const std::optional<std::string> failure = autosaveWriter_->TakeFailure();
    if (!failure) return;
    // One message; the game plays on, the autosaves on disk stay as they were.
    autosaveStopped_ = true;
    debuglog::Write("オートセーブ失敗！ " + *failure);
    SlotRecords records;
    persist::ReadAutosaveIndex(Script.GameConfig, records);
    autosaves_.Reset(records);
    ShowAutosaveItems();
    SetMenuEnabled("Autosave", false);
    ShowError(kAutosaveFailed + *failure);
}

bool TFormMain::QuickSaveAllowed(QString& why) const {
    // As the game's own Save: its item enabled, and a game that runs and
    // takes the player's input (not stopped by "sysinactive", an error or
    // its end).
    const QAction* save = MenuAction("mnuSave");
    if (configMissing_ || Closing || !save || !save->isEnabled() || !InputEnabled || !gameLoop_->Enabled() ||
        QApplication::activeModalWidget()) {
        why = QString::fromUtf8("今はクイックセーブできません");
        return false;
    }
    // A save with nowhere to resume could never be loaded.
    if (!HasSavePoint(Script.Persist.SavePoint)) {
        why = QString::fromUtf8("セーブポイントがまだありません");
        return false;
    }
    return true;
}

bool TFormMain::LoadAllowed() const {
    // As the game's own Load, which only a missing save refuses: also while
    // the game is stopped or suspended, which only a load ends.
    return !configMissing_ && !Closing && !QApplication::activeModalWidget();
}

void TFormMain::mnuQuickSaveClick() {
    QString why;
    if (!QuickSaveAllowed(why)) {
        ShowStatus(why);
        return;
    }
    const tagGAMECONFIG& config = Script.GameConfig;
    const std::string name = persist::QuickSaveName(config.AppName);
    const tagGAMEDATAINDEX record = persist::ExtraRecord(Script.Persist.SavePoint, 0, name, Clock().WallSeconds());
    if (!persist::StoreQuickSave(config, record, Script.SaveBytesNow())) {
        System.ShowErrorMsg(sjis::FromUtf8(kSaveFailed).c_str());
        return;
    }
    WriteSaveThumbnail(config.AppName, name, savePointPicture_);
    ShowStatus(QString::fromUtf8("クイックセーブ：") + QString::fromStdString(Utf8SlotText(record)));
    if (Script.Observer) Script.Observer->QuickSaved();
}

void TFormMain::mnuQuickLoadClick() {
    if (!LoadAllowed()) {
        ShowStatus(QString::fromUtf8("今はクイックロードできません"));
        return;
    }
    const tagGAMECONFIG& config = Script.GameConfig;
    SlotRecords records;
    const bool read = persist::ReadQuickIndex(config, records);
    if (!read || records[0].Slot == -1) {
        if (!persist::FindDataFile(config.AppName, persist::QuickIndexName(config))) {
            ShowStatus(QString::fromUtf8("クイックセーブがありません"));
        } else {
            System.ShowErrorMsg(sjis::FromUtf8(kLoadFailed).c_str());  // there, but damaged
        }
        return;
    }
    const std::string question = "クイックセーブ（" + Utf8SlotText(records[0]) + "）をロードしますか？";
    if (ResumeFrom(records[0], question) && Script.Observer) Script.Observer->QuickLoaded();
}

void TFormMain::mnuAutoloadClick(std::int32_t n) {
    if (n < 0 || n >= persist::kAutosaveCount || !LoadAllowed()) {
        ShowStatus(QString::fromUtf8("今はロードできません"));
        return;
    }
    // What the menu offers must be on disk before it is read back.
    FlushAutosaves();
    ServeAutosaveFailure();
    SlotRecords records;
    persist::ReadAutosaveIndex(Script.GameConfig, records);
    persist::AutosaveRing onDisk;
    onDisk.Reset(records);
    const tagGAMEDATAINDEX& record = onDisk.At(n);
    if (record.Slot == -1) {
        System.ShowErrorMsg(sjis::FromUtf8(kLoadFailed).c_str());
        return;
    }
    const std::string question = "オートセーブ（" + Utf8SlotText(record) + "）から再開しますか？";
    if (ResumeFrom(record, question) && Script.Observer) Script.Observer->Autoloaded(n + 1);
}

bool TFormMain::ResumeFrom(const tagGAMEDATAINDEX& record, const std::string& question) {
    if (BacklogShown()) CloseBacklog();
    const bool loopWasOn = gameLoop_->Enabled();
    gameLoop_->SetEnabled(false);
    const bool yes = System.ShowConfirmMsg(sjis::FromUtf8(question).c_str());
    // Quitting meanwhile has closed the window: nothing to go back to.
    if (ExitConfirmed || Closing) return false;
    if (yes) {
        if (Script.LoadSaveRecord(record)) {
            ResetGame(false);
            InputEnabled = true;
            ChoiceIdle = true;
            Script.Requests.DataDialogRequest = kNoRequest;
            gameLoop_->SetEnabled(true);
            return true;
        }
        System.ShowErrorMsg(sjis::FromUtf8(kLoadFailed).c_str());
    }
    gameLoop_->SetEnabled(loopWasOn);
    return false;
}

void TFormMain::HandThumbnails() {
    std::array<QImage, TFormDataSel::kSlots> pictures;
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        const tagGAMEDATAINDEX& record = Script.Persist.GameDataIndex[slot];
        if (record.Slot != -1) pictures[slot] = ReadSaveThumbnail(Script.GameConfig.AppName, GetText(record.FileName));
    }
    dataSel_->SetThumbnails(pictures);
    dataSel_->NewSaveThumbnail = MakeThumbnail(savePointPicture_);
}

void TFormMain::WriteSlotThumbnail(std::int32_t slot) {
    const tagGAMEDATAINDEX& record = Script.Persist.GameDataIndex[slot];
    if (record.Slot == -1 || record.FileName[0] == '\0') return;
    WriteSaveThumbnail(Script.GameConfig.AppName, GetText(record.FileName), savePointPicture_);
}

}  // namespace vr::ui
