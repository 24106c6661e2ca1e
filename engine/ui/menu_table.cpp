/*
 * Lays out the game's menus as one flat constant array that is read from top to bottom. The depth
 * of each row turns the sequence into a tree, and one row describes both the menu bar's action and
 * its pop-up twin. The array is declared elsewhere without a length, so a reader has to stop at
 * the End row.
 */
#include "engine/ui/menu_table.h"

namespace vr::ui {

namespace {
// A default key combination holds Qt::Key_unknown, so it stands for a row without a shortcut.
constexpr QKeyCombination kNone{};
constexpr QKeyCombination kCtrlS{Qt::CTRL | Qt::Key_S};
constexpr QKeyCombination kCtrlO{Qt::CTRL | Qt::Key_O};
constexpr QKeyCombination kF1{Qt::Key_F1};
constexpr QKeyCombination kF2{Qt::Key_F2};
}  // namespace

// A row one level deeper must follow its Submenu row directly or after siblings: mnuVoice at depth
// 1 takes the four rows at depth 2, and mnuBGM, back at depth 1, ends it. Among alternatives such
// as the scales or the voices, one row starts checked. The End row must stay last; its names are
// null, so it must be recognised by its kind before they are used.
const MenuRow kMenuRows[] = {
    {MenuKind::Submenu, 0, "mnuDisplaySettings", "pmShow", "表示(&V)", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuWindowMoveable", "pmnuWindowMoveable", "セリフ表示をウィンドウ化(&W)", nullptr, kNone,
     false, true},
    {MenuKind::Item, 1, "mnuWindowInit", "pmnuWindowInit", "表示位置を初期化(&I)", nullptr, kNone, false, true},
    {MenuKind::Separator, 1, "sep1", "sep2", "", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuDisplayFullScreen", "pmnuDisplayFullScreen", "フル・スクリーン表示(&F)",
     "フルスクリーン表示(&F)", kNone, false, true},
    {MenuKind::Separator, 1, "sep3", "sep4", "", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuScale1", "pmnuScale1", "等倍表示(&1)", nullptr, kNone, true, true},
    {MenuKind::Check, 1, "mnuScale2", "pmnuScale2", "2倍表示(&2)", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuScale3", "pmnuScale3", "3倍表示(&3)", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuScaleFit", "pmnuScaleFit", "ウィンドウに合わせる(&Z)", nullptr, kNone, false, true},
    {MenuKind::Check, 1, "mnuSmoothScaling", "pmnuSmoothScaling", "なめらかに拡大(&M)", nullptr, kNone, false, true},
    {MenuKind::Submenu, 0, "mnuData", "pmData", "データ(&D)", nullptr, kNone, false, true},
    {MenuKind::Item, 1, "mnuSave", "pmnuSave", "セーブ(&S)", nullptr, kCtrlS, false, true},
    {MenuKind::Item, 1, "mnuLoad", "pmnuLoad", "ロード(&O)", nullptr, kCtrlO, false, true},
    {MenuKind::Item, 1, "mnuSkipStart", "pmnuSkipStart", "選択肢までスキップ(&S)", nullptr, kF1, false, true},
    {MenuKind::Item, 1, "mnuSkipStop", "pmnuSkipStop", "スキップ中止(&T)", nullptr, kF2, false, false},
    {MenuKind::Submenu, 0, "mnuSystem", "pmnuSystem", "環境設定(&O)", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuVoice", "pmnuVoice", "声の再生(&V)", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuPlayVoiceAll", "pmnuPlayVoiceAll", "全て", nullptr, kNone, true, true},
    {MenuKind::Check, 2, "mnuPlayVoiceMen", "pmnuPlayVoiceMen", "男の子のみ", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuPlayVoiceWomen", "pmnuPlayVoiceWomen", "女の子のみ", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuNotPlayVoice", "pmnuNotPlayVoice", "再生しない", nullptr, kNone, false, true},
    {MenuKind::Submenu, 1, "mnuBGM", "pmnuBGM", "BGM / 効果音の再生(&S)", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuPlayBGMAll", "pmnuPlayBGMAll", "全て", nullptr, kNone, true, true},
    {MenuKind::Check, 2, "mnuPlaySE", "pmnuPlaySE", "SEのみ", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuPlayBGM", "pmnuPlayBGM", "BGMのみ", nullptr, kNone, false, true},
    {MenuKind::Check, 2, "mnuNotPlayBGM", "pmnuNotPlayBGM", "再生しない", nullptr, kNone, false, true},
    {MenuKind::Item, 0, "mnuExit", "pmnuExit", "終了(&X)", nullptr, kNone, false, true},
    {MenuKind::End, 0, nullptr, nullptr, nullptr, nullptr, kNone, false, false},
};

}  // namespace vr::ui
