// The menu bar mnuSys and the pop-up menu pmSys, built from the game's
// table and then the player's own, and the handlers this window connects:
// the display options, save, load, skip, the voice and sound modes, exit,
// and the tools (volumes, screenshot, game folders).

#include "engine/ui/TFormMain.h"
#include "engine/ui/menu_table.h"
#include "engine/ui/sound_menu_items.h"
#include "engine/ui/volume_levels.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vr::ui {

namespace {

// Builds the rows into `top` (the menu bar, or the pop-up menu) and
// returns the actions made.
template <typename Top>
void BuildTree(Top* top, const MenuRow* rows, bool popup, QWidget* owner, std::vector<QAction*>& actions) {
    // The submenu last opened at each depth. A submenu row at depth 1 is put in levels[0] and
    // becomes levels[1] itself, so the depth 2 rows after it land inside it. The table must
    // therefore list a submenu before its rows, and a submenu's depth may not go past 2.
    QMenu* levels[3] = {nullptr, nullptr, nullptr};
    for (const MenuRow* row = rows; row->kind != MenuKind::End; ++row) {
        const char* name = popup ? row->popupName : row->name;
        // A row without a pop-up caption of its own shows the menu bar's caption in both menus.
        const char* caption = popup && row->popupCaption ? row->popupCaption : row->caption;
        QAction* action = nullptr;
        auto add = [&](QAction* a) {
            if (row->depth == 0) {
                top->addAction(a);
            } else {
                levels[row->depth - 1]->addAction(a);
            }
        };
        switch (row->kind) {
            case MenuKind::Submenu: {
                auto* menu = new QMenu(QString::fromUtf8(caption), owner);
                menu->setObjectName(name);
                levels[row->depth] = menu;
                // A submenu is represented by its menu's own action, so it can be found, enabled
                // and named like a plain item.
                action = menu->menuAction();
                add(action);
                break;
            }
            case MenuKind::Separator:
                action = new QAction(owner);
                action->setSeparator(true);
                add(action);
                break;
            case MenuKind::Item:
            case MenuKind::Check:
                action = new QAction(QString::fromUtf8(caption), owner);
                action->setCheckable(row->kind == MenuKind::Check);
                action->setChecked(row->checked);
                action->setEnabled(row->enabled);
                if (row->shortcut != QKeyCombination{}) action->setShortcut(QKeySequence(row->shortcut));
                add(action);
                break;
            // Not reached, as the loop stops at this row; every other kind has set the action by
            // the time it is named below.
            case MenuKind::End: break;
        }
        action->setObjectName(name);
        actions.push_back(action);
    }
}

}  // namespace

void TFormMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("mnuSys");
    // Only the menu bar's actions carry live shortcuts; the pop-up repeats them.
    BuildTree(bar, kMenuRows, false, this, actions_);
    BuildTree(bar, kToolRows, false, this, actions_);
    pmSys_ = new QMenu(this);
    pmSys_->setObjectName("pmSys");
    // Collected apart from the bar's actions so that the shortcut context below is changed on the
    // pop-up's alone, then joined to actions_ for lookup and connecting.
    std::vector<QAction*> popupActions;
    BuildTree(pmSys_, kMenuRows, true, this, popupActions);
    BuildTree(pmSys_, kToolRows, true, this, popupActions);
    // With the default context the same key would belong to two actions in one window, and Qt
    // triggers neither when a shortcut is ambiguous.
    for (QAction* a : popupActions) a->setShortcutContext(Qt::WidgetShortcut);
    actions_.insert(actions_.end(), popupActions.begin(), popupActions.end());
    // These calls must follow the insert above: ToolsMenu searches actions_ by name, and the
    // pop-up's Tools entry is not in it before.
    AddTextComfortItems(ToolsMenu(false), false);
    AddTextComfortItems(ToolsMenu(true), true);

    // Keys are object names without their menu prefix, so one entry serves an item in the menu bar
    // and its twin in the pop-up.
    std::map<std::string_view, std::function<void()>> handlers = {
        {"Save", [this] { mnuSaveClick(); }},
        {"Load", [this] { mnuLoadClick(); }},
        {"SkipStart", [this] { mnuSkipStartClick(); }},
        {"SkipStop", [this] { mnuSkipStopClick(); }},
        {"Exit", [this] { mnuExitClick(); }},
        {"WindowMoveable", [this] { mnuWindowMoveableClick(); }},
        {"WindowInit", [this] { mnuWindowInitClick(); }},
        {"DisplayFullScreen", [this] { mnuDisplayFullScreenClick(); }},
        {"Scale1", [this] { SetWindowScale(1); }},
        {"Scale2", [this] { SetWindowScale(2); }},
        {"Scale3", [this] { SetWindowScale(3); }},
        {"ScaleFit", [this] { SetWindowScale(0); }},
        {"SmoothScaling", [this] { SetSmoothScaling(!smoothScaling_); }},
        {"Handheld", [this] { mnuHandheldClick(); }},
    };
    // The place of an item in each name table is the mode its handler passes on. The mode is
    // captured by value, since the loop variable changes and is gone when the item is clicked.
    for (std::int32_t mode = 0; mode < 4; ++mode) {
        handlers[kVoiceItems[mode]] = [this, mode] { mnuPlayVoiceClick(mode); };
        handlers[kSoundItems[mode]] = [this, mode] { mnuPlaySoundClick(mode); };
    }
    // The tools. The map's keys view these names, kept until the loop ends.
    std::vector<std::string> toolNames;
    // Room for Louder, Softer and Mute of each group. Without it a growing vector would move its
    // strings, and keys viewing short ones, stored inside the string object, would dangle.
    toolNames.reserve(3 * kSoundGroups);
    for (const VolumeGroupRow& row : kVolumeGroups) {
        const SoundGroup group = row.group;
        handlers[toolNames.emplace_back(std::string(row.name) + "Louder")] = [this, group] {
            StepVolume(group, kVolumeStep);
        };
        handlers[toolNames.emplace_back(std::string(row.name) + "Softer")] = [this, group] {
            StepVolume(group, -kVolumeStep);
        };
        handlers[toolNames.emplace_back(std::string(row.name) + "Mute")] = [this, group] { ToggleMute(group); };
    }
    handlers["Screenshot"] = [this] { mnuScreenshotClick(); };
    handlers["QuickSave"] = [this] { mnuQuickSaveClick(); };
    handlers["QuickLoad"] = [this] { mnuQuickLoadClick(); };
    handlers["Autoload1"] = [this] { mnuAutoloadClick(0); };
    handlers["Autoload2"] = [this] { mnuAutoloadClick(1); };
    handlers["Autoload3"] = [this] { mnuAutoloadClick(2); };
    handlers["Autosave"] = [this] { mnuAutosaveClick(); };
    handlers["OpenGame"] = [this] { mnuOpenGameClick(); };
    handlers["WatchScripts"] = [this] { mnuWatchScriptsClick(); };
    // Both "mnuSave" and "pmnuSave" give the key "Save". The byte array must outlive the views
    // into it, while the connection keeps its own copy of the handler, so the map can go when this
    // method returns. An action whose key has no entry is left unconnected here.
    for (QAction* action : actions_) {
        const QByteArray bytes = action->objectName().toLatin1();
        const std::string_view name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        std::string_view key;
        if (name.starts_with("pmnu")) key = name.substr(4);
        else if (name.starts_with("mnu")) key = name.substr(3);
        auto it = handlers.find(key);
        if (it != handlers.end()) connect(action, &QAction::triggered, this, it->second);
    }
}

QMenu* TFormMain::ToolsMenu(bool popup) const {
    QAction* action = MenuAction(popup ? "pmnuTools" : "mnuTools");
    return action ? action->menu() : nullptr;
}

// Searches the actions of both menus, so the prefix decides which twin is found; null when there
// is none.
QAction* TFormMain::MenuAction(const QString& objectName) const {
    for (QAction* action : actions_) {
        if (action->objectName() == objectName) return action;
    }
    return nullptr;
}

// Clears a submenu so that it can be filled again, and returns its action, or null when the name
// is unknown or belongs to a plain item.
QAction* TFormMain::EmptiedSubmenu(const QString& objectName) {
    QAction* submenu = MenuAction(objectName);
    if (!submenu || !submenu->menu()) return nullptr;
    QMenu* menu = submenu->menu();
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it.
    for (QAction* old : menu->actions()) {
        // Dropped from actions_ first, so that MenuAction cannot return an action due for
        // deletion. The deletion waits for the event loop because the action may be the one whose
        // signal is being handled.
        std::erase(actions_, old);
        menu->removeAction(old);
        old->deleteLater();
    }
    return submenu;
}

// Takes the name without a prefix and keeps both twins alike; a twin that does not exist is passed
// over.
void TFormMain::SetMenuEnabled(const char* name, bool on) {
    const QString main = QString("mnu") + name;
    const QString popup = QString("pmnu") + name;
    if (QAction* a = MenuAction(main)) a->setEnabled(on);
    if (QAction* a = MenuAction(popup)) a->setEnabled(on);
}

// setChecked does not emit triggered, so bringing the marks in line never runs an item's handler.
void TFormMain::SetMenuChecked(const char* name, bool on) {
    if (QAction* a = MenuAction(QString("mnu") + name)) a->setChecked(on);
    if (QAction* a = MenuAction(QString("pmnu") + name)) a->setChecked(on);
}

// May refuse without a word, so a caller that needs to know reads Skipping afterwards, as the
// pad's held shoulder button does.
void TFormMain::mnuSkipStartClick() {
    if (InputEnabled && ChoiceIdle && !Skipping) SetSkipMode(true);
}

void TFormMain::mnuSkipStopClick() {
    if (InputEnabled && ChoiceIdle && Skipping) SetSkipMode(false);
}

}  // namespace vr::ui
