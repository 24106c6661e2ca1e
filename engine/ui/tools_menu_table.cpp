#include "engine/ui/menu_table.h"

namespace vr::ui {

namespace {
constexpr QKeyCombination kNone{};
constexpr QKeyCombination kF12{Qt::Key_F12};
constexpr QKeyCombination kF5{Qt::Key_F5};
constexpr QKeyCombination kF9{Qt::Key_F9};
}  // namespace

// The player's own menu, after the game's: volumes, the screenshot, the
// quick save and the autosaves, the game folders, and for authors the live
// reload of changed scripts. The autosave
// submenu's three items get their saves' dates and captions when there are any. The three volume submenus get their
// level added to their caption, the recent-games and language submenus their items, when the window runs.
const MenuRow kToolRows[] = {
    {MenuKind::Submenu, 0, "mnuTools", "pmnuTools", "ツール(&T)", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuMusicVolume", "pmnuMusicVolume", "音楽の音量(&M)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuMusicLouder", "pmnuMusicLouder", "大きく(&U)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuMusicSofter", "pmnuMusicSofter", "小さく(&D)", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuMusicMute", "pmnuMusicMute", "消音(&Q)", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuEffectsVolume", "pmnuEffectsVolume", "効果音の音量(&E)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuEffectsLouder", "pmnuEffectsLouder", "大きく(&U)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuEffectsSofter", "pmnuEffectsSofter", "小さく(&D)", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuEffectsMute", "pmnuEffectsMute", "消音(&Q)", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuVoicesVolume", "pmnuVoicesVolume", "声の音量(&V)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuVoicesLouder", "pmnuVoicesLouder", "大きく(&U)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuVoicesSofter", "pmnuVoicesSofter", "小さく(&D)", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuVoicesMute", "pmnuVoicesMute", "消音(&Q)", nullptr, kNone, false, true},
    {MenuKind::Separator, 1, "sepTools1", "sepTools2", "", nullptr, kNone, false, true},
    {MenuKind::Item, 1, "mnuScreenshot", "pmnuScreenshot", "スクリーンショット(&P)", nullptr, kF12, false, true},
    {MenuKind::Check, 1, "mnuHandheld", "pmnuHandheld", "携帯機では全画面(&H)", nullptr, kNone, true, true},
    {MenuKind::Separator, 1, "sepTools5", "sepTools6", "", nullptr, kNone, false, true},
    {MenuKind::Item, 1, "mnuQuickSave", "pmnuQuickSave", "クイックセーブ(&Q)", nullptr, kF5, false, true},
    {MenuKind::Item, 1, "mnuQuickLoad", "pmnuQuickLoad", "クイックロード(&L)", nullptr, kF9, false, true},
    {MenuKind::Submenu, 1, "mnuAutoload", "pmnuAutoload", "オートセーブから再開(&W)", nullptr, kNone, false, true},
    {MenuKind::Item, 2, "mnuAutoload1", "pmnuAutoload1", "", nullptr, kNone, false, false},
    {MenuKind::Item, 2, "mnuAutoload2", "pmnuAutoload2", "", nullptr, kNone, false, false},
    {MenuKind::Item, 2, "mnuAutoload3", "pmnuAutoload3", "", nullptr, kNone, false, false},
    {MenuKind::Check, 1, "mnuAutosave", "pmnuAutosave", "オートセーブする(&U)", nullptr, kNone, true, true},
    {MenuKind::Separator, 1, "sepTools3", "sepTools4", "", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuLanguage", "pmnuLanguage", "言語(&N)", nullptr, kNone, false, true},
    {MenuKind::Item, 1, "mnuOpenGame", "pmnuOpenGame", "ゲームフォルダを開く(&G)...", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuRecentGames", "pmnuRecentGames", "最近のゲーム(&R)", nullptr, kNone, false, true},
    {MenuKind::Separator, 1, "sepTools7", "sepTools8", "", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuWatchScripts", "pmnuWatchScripts", "スクリプトの変更を反映(&C)", nullptr, kNone, false,
     true},
    {MenuKind::End, 0, nullptr, nullptr, nullptr, nullptr, kNone, false, false},
};

}  // namespace vr::ui
