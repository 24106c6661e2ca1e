#include "engine/ui/script_watch.h"

#include "engine/script/core/container_types.h"

#include <QString>

#include <algorithm>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace vr::ui {

namespace {

// How long the files must be quiet before a change is told: an editor's
// save is a truncation and writes, or a write and a rename.
constexpr int kSettleMs = 150;
constexpr const char* kConfigStem = "SYSCFG";

bool IsContainer(const fs::path& file) {
    const std::string extension = file.extension().string();
    return std::any_of(kContainerExtensions.begin(), kContainerExtensions.end(), [&](std::string_view known) {
        return strcasecmp(extension.c_str(), std::string(known).c_str()) == 0;
    });
}

QString Native(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

ScriptWatch::ScriptWatch(QObject* parent, fs::path gameFolder, fs::path scriptFolder, Changed changed)
    : QObject(parent),
      gameFolder_(std::move(gameFolder)),
      scriptFolder_(std::move(scriptFolder)),
      changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { Settle(true); });
    // Any signal only starts the wait; the look afterwards finds what changed.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    for (const fs::path& folder : {gameFolder_, scriptFolder_}) {
        std::error_code ec;
        if (!folder.empty() && fs::is_directory(folder, ec)) watcher_.addPath(Native(folder));
    }
    Settle(false);
}

std::vector<fs::path> ScriptWatch::Files() const {
    std::vector<fs::path> files;
    for (const QString& file : watcher_.files()) files.emplace_back(file.toStdString());
    std::sort(files.begin(), files.end());
    return files;
}

std::map<fs::path, ScriptWatch::Seen> ScriptWatch::Look() const {
    std::map<fs::path, Seen> now;
    auto list = [&](const fs::path& folder, bool config) {
        std::error_code ec;
        if (folder.empty()) return;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (!IsContainer(file)) continue;
            const bool isConfig = strcasecmp(file.stem().string().c_str(), kConfigStem) == 0;
            if (config != isConfig) continue;
            std::error_code statError;
            if (!it->is_regular_file(statError)) continue;
            const auto time = fs::last_write_time(file, statError);
            const auto size = fs::file_size(file, statError);
            if (statError) continue;  // gone meanwhile
            now[file] = Seen{{time, size}, config ? Kind::kConfig : Kind::kScript};
        }
    };
    list(gameFolder_, true);
    list(scriptFolder_, false);
    return now;
}

void ScriptWatch::Settle(bool tell) {
    std::map<fs::path, Seen> now = Look();
    // A file renamed over or removed is no longer watched by the system:
    // its new self is watched again.
    const QStringList watched = watcher_.files();
    for (const auto& [file, seen] : now) {
        if (!watched.contains(Native(file))) watcher_.addPath(Native(file));
    }
    std::vector<std::pair<fs::path, Kind>> changes;
    for (const auto& [file, seen] : now) {
        auto before = seen_.find(file);
        if (before == seen_.end() || !(before->second.At == seen.At)) changes.emplace_back(file, seen.What);
    }
    seen_ = std::move(now);
    if (!tell || !changed_) return;
    // The configuration first: it is the one that is not applied.
    std::stable_partition(changes.begin(), changes.end(),
                          [](const auto& change) { return change.second == Kind::kConfig; });
    for (const auto& [file, kind] : changes) changed_(file, kind);
}

}  // namespace vr::ui
