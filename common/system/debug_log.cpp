/*
 * Keeps one process-wide log whose state is shared by all threads under a single mutex. Start
 * switches it on and lets Write collect lines in memory; OpenFile moves those into the file, after
 * which Write appends directly. Close switches it off and forgets the path and any kept lines.
 */
#include "debug_log.h"

#include "common/platform/sjis.h"

#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace vr::debuglog {

namespace {

// Lines may come from the autosave writer's thread as well as the GUI's.
struct State {
    std::mutex mutex;
    // Atomic because On reads it without taking the mutex.
    std::atomic<bool> on = false;
    std::string title;
    std::filesystem::path path;
    std::ofstream file;
    // The lines written before the file's folder was known.
    bool awaitingFolder = false;
    std::vector<std::string> early;
};

State& Log() {
    static State state;
    return state;
}

}  // namespace

bool On() { return Log().on; }

void Start(const std::string& title) {
    State& log = Log();
    std::lock_guard lock(log.mutex);
    log.file.close();
    log.path.clear();
    log.early.clear();
    log.title = title;
    log.awaitingFolder = true;
    log.on = true;
}

// Each call takes and releases the mutex itself; holding it here would deadlock, as std::mutex is
// not recursive.
void Start(const std::string& title, const std::filesystem::path& folder) {
    Start(title);
    OpenFile(folder);
}

bool OpenFile(const std::filesystem::path& folder) {
    State& log = Log();
    std::lock_guard lock(log.mutex);
    if (!log.on) return false;
    log.file.close();
    // Cleared before the open is tried, so that after a failure Write stops collecting lines that
    // no file will take.
    log.awaitingFolder = false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / (log.title + " デバッグ出力.TXT");
    log.file.open(path, std::ios::binary | std::ios::trunc);
    if (!log.file.is_open()) {
        log.path.clear();
        log.early.clear();
        return false;
    }
    log.path = path;
    for (const std::string& line : log.early) log.file << line << '\n';
    log.early.clear();
    log.file.flush();
    return true;
}

std::filesystem::path FilePath() {
    State& log = Log();
    std::lock_guard lock(log.mutex);
    return log.path;
}

void Write(std::string_view line) {
    State& log = Log();
    std::lock_guard lock(log.mutex);
    // Tested under the lock, since Close may have run after a caller's own On check.
    if (!log.on) return;
    std::cerr << line << '\n';
    if (log.file.is_open()) {
        log.file << line << '\n';
        // Flushed line by line, so that a crash does not lose what was logged before it.
        log.file.flush();
    } else if (log.awaitingFolder) {
        log.early.emplace_back(line);
    }
}

void WriteSjis(std::string_view prefix, std::string_view sjisText, std::string_view suffix) {
    // Spares the conversion from Shift_JIS while the log is off.
    if (!On()) return;
    std::string line(prefix);
    line += sjis::ToUtf8(sjisText);
    line += suffix;
    Write(line);
}

void Close() {
    State& log = Log();
    std::lock_guard lock(log.mutex);
    log.file.close();
    log.on = false;
    log.path.clear();
    log.early.clear();
}

}  // namespace vr::debuglog
