/*
 * Hands autosaves from the caller's thread to a writer thread through a map and an index guarded
 * by one mutex. Submit fills them and wakes the thread; Run takes everything at once, writes it
 * unlocked, then records the result and wakes those waiting in Flush. The destructor asks for the
 * stop and joins.
 */
#include "engine/persist/autosave_writer.h"

#include "common/system/debug_log.h"
#include "engine/persist/save_commit.h"
#include "engine/persist/save_folder.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace vr::persist {

AutosaveWriter::AutosaveWriter(std::string appName, std::string indexName, std::string journalName)
    : appName_(std::move(appName)),
      indexName_(std::move(indexName)),
      journalName_(std::move(journalName)),
      thread_([this] { Run(); }) {}

AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool AutosaveWriter::Submit(Autosave save, std::string indexBytes) {
    {
        std::lock_guard lock(mutex_);
        if (failed_ || stopping_) return false;
        std::string name = save.FileName;
        // A waiting save of the same file is replaced, and only the newest index is kept, as it
        // already covers the earlier saves.
        waiting_.insert_or_assign(std::move(name), std::move(save));
        indexBytes_ = std::move(indexBytes);
        pending_ = true;
    }
    wake_.notify_one();
    return true;
}

void AutosaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    // Both flags count: during a commit pending_ is already false while the files are still being
    // written.
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> AutosaveWriter::TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

std::int64_t AutosaveWriter::Commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

void AutosaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Pending work is tested before stopping_, so a save handed over just before destruction
        // is still written.
        if (!pending_) break;  // stopping, nothing left
        std::map<std::string, Autosave> saves = std::move(waiting_);
        waiting_.clear();
        std::string indexBytes = std::move(indexBytes_);
        pending_ = false;
        writing_ = true;
        // Unlocked while writing, so that Submit does not wait for the disk.
        lock.unlock();
        const bool written = Write(indexBytes, saves);
        lock.lock();
        writing_ = false;
        if (written) {
            ++commits_;
        } else {
            // Saves that arrived during the failed commit are dropped too; clearing pending_ lets
            // Flush return and keeps the loop from trying again.
            failed_ = true;
            waiting_.clear();
            pending_ = false;
            failure_ = "cannot write into " + SaveFolder(appName_).string();
        }
        idle_.notify_all();
    }
    idle_.notify_all();
}

bool AutosaveWriter::Write(const std::string& indexBytes, std::map<std::string, Autosave>& saves) {
    std::vector<FileToCommit> files{{indexName_, indexBytes}};
    std::vector<FileToCommit> thumbnails;
    for (auto& [name, save] : saves) {
        files.push_back({name, std::move(save.Bytes)});
        if (save.Thumbnail.empty() || !save.MakeThumbnail) continue;
        if (auto png = save.MakeThumbnail()) thumbnails.push_back({save.Thumbnail, std::move(*png)});
    }
    // Copied, not moved, because `files` is needed again if the commit with thumbnails fails.
    std::vector<FileToCommit> all = files;
    all.insert(all.end(), thumbnails.begin(), thumbnails.end());
    if (CommitFiles(appName_, journalName_, all)) return true;
    if (thumbnails.empty()) return false;
    // A thumbnail that does not fit costs the thumbnail, not the autosave.
    debuglog::Write("オートセーブのサムネイルを書き込めません");
    if (!CommitFiles(appName_, journalName_, files)) return false;
    // The old pictures no longer show these saves.
    for (const FileToCommit& thumbnail : thumbnails) {
        std::error_code ec;
        // Removal is best effort: an error lands in `ec` and the autosave still counts as written.
        if (auto old = FindDataFile(appName_, thumbnail.name)) std::filesystem::remove(*old, ec);
    }
    return true;
}

}  // namespace vr::persist
