#pragma once
// The menu tree of the main window: the menu bar mnuSys and the identical
// pop-up menu pmSys, one row per item, in order. Rows inside a submenu
// follow it, one level deeper. The game's menus (kMenuRows) come first and
// keep their items and order; the player's own "ツール(&T)" menu
// (kToolRows) follows them in both.

#include <QKeySequence>

namespace vr::ui {

enum class MenuKind { Submenu, Item, Check, Separator, End };

struct MenuRow {
    MenuKind kind;
    int depth;                 // 0 top level, 1 in a submenu, 2 in a submenu's submenu
    const char* name;          // object name in the menu bar
    const char* popupName;     // object name in the pop-up menu
    const char* caption;       // UTF-8
    const char* popupCaption;  // UTF-8; null: as caption
    QKeyCombination shortcut;
    bool checked;  // checked at start
    bool enabled;  // enabled at start
};

extern const MenuRow kMenuRows[];
extern const MenuRow kToolRows[];

}  // namespace vr::ui
