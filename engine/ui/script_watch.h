#pragma once
// Watches a game's script files and its SYSCFG for an author who edits them
// while the player runs (brisel --watch). Editors save in place or write a
// new file and rename it over the old one; either way the file is seen
// again, since the folders are watched as well as the files. Signals that
// come in a burst (a save is several writes) are told once, when the files
// have been quiet for a moment.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace vr::ui {

class ScriptWatch : public QObject {
public:
    enum class Kind { kScript, kConfig };
    // Told of each file whose time or size changed, or that appeared.
    using Changed = std::function<void(const std::filesystem::path& file, Kind kind)>;

    // Script files are the .TXT, .BIN and .GCS files of `scriptFolder`; the
    // configuration is SYSCFG with one of those extensions in `gameFolder`
    // (any letter case). Either folder may be empty: not watched.
    ScriptWatch(QObject* parent, std::filesystem::path gameFolder, std::filesystem::path scriptFolder, Changed changed);

    // The files watched now, sorted.
    std::vector<std::filesystem::path> Files() const;

private:
    struct Stamp {
        std::filesystem::file_time_type Time;
        std::uintmax_t Size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Seen {
        Stamp At;
        Kind What = Kind::kScript;
    };

    // The files of both folders as they are now.
    std::map<std::filesystem::path, Seen> Look() const;
    // Compares with what was seen, watches new files again and tells.
    void Settle(bool tell);

    std::filesystem::path gameFolder_;
    std::filesystem::path scriptFolder_;
    Changed changed_;
    QFileSystemWatcher watcher_{this};
    QTimer settle_{this};
    std::map<std::filesystem::path, Seen> seen_;
};

}  // namespace vr::ui
