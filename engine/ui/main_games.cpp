// Game folders from the tools menu: another game chosen in a folder dialog
// or from the games played last. The window closes as by its exit item
// (the exit question included) and the program entry starts the player
// again on the new folder.

#include "engine/ui/TFormMain.h"
#include "engine/ui/game_folder_dialog.h"
#include "engine/ui/recent_games.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

namespace vr::ui {

void TFormMain::mnuOpenGameClick() {
    const std::string folder = ChooseGameFolder(this);
    if (!folder.empty()) SwitchGame(folder);
}

void TFormMain::SwitchGame(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::equivalent(folder, System.GetPathName(), ec)) return;  // already playing it
    // A game since moved or removed: said here, the game played goes on.
    if (!std::filesystem::is_directory(folder, ec)) {
        ShowStatus(QString::fromUtf8("ゲームフォルダがありません：") + QString::fromStdString(folder));
        return;
    }
    nextGame_ = folder;
    close();
    // "No" to the exit question: play goes on here.
    if (isVisible() && !Closing) nextGame_.clear();
}

void TFormMain::FillRecentGames() {
    const std::vector<std::string> games = RecentGames();
    for (const bool popup : {false, true}) {
        QAction* submenu = EmptiedSubmenu(popup ? "pmnuRecentGames" : "mnuRecentGames");
        if (!submenu) continue;
        QMenu* menu = submenu->menu();
        for (std::size_t i = 0; i < games.size(); ++i) {
            const QString folder = QString::fromStdString(games[i]);
            // "&1 /path/to/game": the number picks it from the keyboard.
            auto* item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(folder), this);
            item->setObjectName(QStringLiteral("%1RecentGame%2").arg(popup ? "pmnu" : "mnu").arg(i + 1));
            connect(item, &QAction::triggered, this, [this, folder] { SwitchGame(folder.toStdString()); });
            menu->addAction(item);
            actions_.push_back(item);
        }
        submenu->setEnabled(!games.empty());
    }
}

}  // namespace vr::ui
