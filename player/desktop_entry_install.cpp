#include "player/desktop_entry_install.h"

#include "common/platform/atomic_file.h"
#include "common/platform/case_free_names.h"
#include "common/platform/sjis.h"
#include "common/system/desktop_entry.h"
#include "engine/persist/game_config.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"
#include "player/bundled_demo.h"
#include "player/exit_codes.h"

#include <QCryptographicHash>
#include <QStandardPaths>

#include <cctype>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace brisel {

namespace {

constexpr const char* kConfigName = "SYSCFG";
constexpr const char* kDesktopExtension = ".desktop";
// Letters of the folder name kept in the entry's file name, for a reader.
constexpr std::size_t kNameLetters = 32;
// Hex digits of the folder's hash in the file name: games in folders of the
// same name get entries of their own, the same game always the same one.
constexpr int kHashDigits = 12;

// "org.varnelo.Brisel.game-<name>-<hash>.desktop" for the game folder.
std::string EntryFileName(const fs::path& folder) {
    std::string name;
    for (unsigned char c : folder.filename().string()) {
        if (name.size() >= kNameLetters) break;
        name += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
    }
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder.string()), QCryptographicHash::Sha256).toHex();
    return std::string(kAppId) + ".game-" + name + "-" + hash.left(kHashDigits).toStdString() + kDesktopExtension;
}

// The game's AppName in UTF-8; nothing when the folder has no SYSCFG.
// The folder is looked in directly, not through the game-path resolver,
// which would take a backslash in a folder name for a separator.
std::optional<std::string> GameName(const fs::path& folder) {
    const vr::CaseFreeNames names(folder);
    vr::StringList lines;
    bool found = false;
    for (std::string_view extension : vr::kContainerExtensions) {
        const auto name = names.Find(std::string(kConfigName) + std::string(extension));
        if (!name) continue;
        found = vr::TVrBinIO().LoadTargetFile(vr::ContainerTypeOf(extension), (folder / *name).string(), lines);
        break;
    }
    if (!found) return std::nullopt;
    vr::tagGAMECONFIG config;
    vr::persist::ReadGameConfigLines(lines, config, {});
    return vr::sjis::ToUtf8(config.AppName);
}

}  // namespace

int InstallDesktopEntry(const fs::path& game, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const fs::path folder = fs::absolute(game, ec).lexically_normal();
    if (ec || !fs::is_directory(folder, ec)) {
        err << "brisel: no game folder '" << game.string() << "'\n";
        return kExitUsage;
    }
    std::optional<std::string> name = GameName(folder);
    if (!name) {
        err << "brisel: no SYSCFG in " << folder.string() << ": not a game folder\n";
        return kExitUsage;
    }
    if (name->empty()) name = folder.filename().string();

    const fs::path program = OwnProgram();
    const auto exec = vr::desktop::ExecLine({program.string(), "--game", folder.string()});
    if (program.empty() || !exec) {
        // The path itself is not repeated: it may hold a line break.
        err << "brisel: cannot write a desktop entry for a game folder whose path is not UTF-8"
               " or holds a control character\n";
        return kExitUsage;
    }

    const std::string entry = std::string("[Desktop Entry]\n") +
                              "Type=Application\n"
                              "Name=" +
                              vr::desktop::EntryString(*name) +
                              "\n"
                              "Comment=A visual novel played by Brisel\n"
                              "Exec=" +
                              *exec +
                              "\n"
                              "Icon=" +
                              kAppId +
                              "\n"
                              "Terminal=false\n"
                              "Categories=Game;AdventureGame;\n";
    const fs::path applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation).toStdString();
    const fs::path file = applications / EntryFileName(folder);
    fs::create_directories(applications, ec);
    if (ec || !vr::WriteFileAtomically(file, entry)) {
        err << "brisel: cannot write " << file.string() << (ec ? ": " + ec.message() : std::string()) << '\n';
        return kExitFailure;
    }
    out << file.string() << '\n';
    return kExitOk;
}

}  // namespace brisel
