/*
 * Lays the menu out as one flat table in which nesting comes from the number after the kind: 0 for
 * the menu itself, 1 for its entries, 2 for the entries of the submenu row above them. Row order
 * therefore decides where an entry belongs, and moving a depth 2 row past another submenu row
 * changes its parent. The End row, with null names and caption, stays last. The volume rows repeat
 * one pattern per group, with names built from the group's name plus Volume, Louder, Softer and
 * Mute.
 */
#include "engine/ui/menu_table.h"

namespace vr::ui {

namespace {
// A default QKeyCombination holds Qt::Key_unknown rather than zero; rows without a shortcut carry
// it.
constexpr QKeyCombination kNone{};
// F12 without modifiers, used by the screenshot row alone.
constexpr QKeyCombination kF12{Qt::Key_F12};
}  // namespace

// The player's own menu, after the game's: volumes, the screenshot, and
// the game folders. The three volume submenus get their level added to
// their caption, the recent-games submenu its items, when the window runs.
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
    {MenuKind::Separator, 1, "sepTools3", "sepTools4", "", nullptr, kNone, false, true},
    {MenuKind::Item, 1, "mnuOpenGame", "pmnuOpenGame", "ゲームフォルダを開く(&G)...", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuRecentGames", "pmnuRecentGames", "最近のゲーム(&R)", nullptr, kNone, false, true},
    {MenuKind::End, 0, nullptr, nullptr, nullptr, nullptr, kNone, false, false},
};

}  // namespace vr::ui
