/*
 * Lets the player pick a game folder in Qt's directory dialog and hands back its absolute path, or
 * an empty string on cancel.
 */
#include "engine/ui/game_folder_dialog.h"

#include "engine/ui/recent_games.h"

#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace vr::ui {

std::string ChooseGameFolder(QWidget* parent) {
    QString start = QDir::homePath();
    if (const std::vector<std::string> games = RecentGames(); !games.empty()) {
        const std::filesystem::path beside = std::filesystem::path(games.front()).parent_path();
        std::error_code ec;
        // With the error code, a folder that is gone or unreadable yields false instead of an
        // exception, and the home folder stays.
        if (std::filesystem::is_directory(beside, ec)) start = QString::fromStdString(beside.string());
    }
    const QString folder = QFileDialog::getExistingDirectory(parent, QString::fromUtf8(kOpenGameCaption), start,
                                                             QFileDialog::ShowDirsOnly);
    return folder.isEmpty() ? std::string() : QDir(folder).absolutePath().toStdString();
}

}  // namespace vr::ui
