#pragma once
// Writes the autosaves on a thread of its own, so the game loop never waits
// for the disk. The game loop hands over a whole autosave (its file's bytes,
// a way to make its thumbnail, and the autosave index as it stands after
// it) and goes on; the writer replaces the index, the save files and their
// thumbnails as one commit (save_commit.h), so an interruption at any
// instant leaves each autosave whole, old or new. What is handed over while
// a commit runs waits for the next one; a newer autosave of a file replaces
// an older one that is still waiting.
//
// Once a commit fails (a read-only or full folder), the writer stops: the
// failure is reported once (TakeFailure) and later autosaves are dropped.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vr::persist {

struct Autosave {
    std::string FileName;   // the save file
    std::string Bytes;      // its whole content
    std::string Thumbnail;  // the thumbnail's file name; empty for none
    // Makes the thumbnail's bytes, on the writer's thread; nothing when it
    // cannot, which costs the thumbnail, not the autosave. May be null.
    std::function<std::optional<std::string>()> MakeThumbnail;
};

class AutosaveWriter {
public:
    AutosaveWriter(std::string appName, std::string indexName, std::string journalName);
    // Writes what is still waiting, then ends the thread.
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Hands over an autosave and the autosave index's bytes after it.
    // Returns at once; false when the writer has stopped after a failure.
    bool Submit(Autosave save, std::string indexBytes);
    // Waits until everything handed over is written or has failed.
    void Flush();
    // Why the writer stopped (UTF-8), once; nothing when it did not or was
    // already asked.
    std::optional<std::string> TakeFailure();
    // Commits made so far.
    std::int64_t Commits() const;

private:
    void Run();
    bool Write(const std::string& indexBytes, std::map<std::string, Autosave>& saves);

    const std::string appName_;
    const std::string indexName_;
    const std::string journalName_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, Autosave> waiting_;  // by file name
    std::string indexBytes_;
    bool pending_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::optional<std::string> failure_;
    std::int64_t commits_ = 0;
    std::thread thread_;  // last: starts once the rest is in place
};

}  // namespace vr::persist
