#pragma once
// Shared pieces of the persistence tests: a game whose save folder lies in a
// temporary $XDG_DATA_HOME, expected file bytes assembled by hand from the
// documented layouts, and a way to make writes fail.

#include "common/system/TVrSystem.h"
#include "common/system/debug_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace vrtest {

// 32-bit little-endian, byte by byte.
inline std::string LE(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    return out;
}

// `text` followed by zero bytes up to `size`.
inline std::string Padded(const std::string& text, std::size_t size) {
    std::string out = text;
    out.resize(size, '\0');
    return out;
}

// Magic block and identity block.
inline std::string HeaderBytes(const std::string& appName) { return Padded("VRNELO100", 65) + Padded(appName, 65); }

struct RecordBytes {
    std::int32_t slot = -1, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string caption, resumeTag, afterTag, scriptFile, fileName;

    // Offsets 0..27 integers, 28 Caption (260), 288 ResumeTag (65),
    // 353 AfterDialogTag (65), 418 ScriptFile (260), 678 FileName (260),
    // 938 two bytes of padding.
    std::string Bytes() const {
        return LE(slot) + LE(year) + LE(month) + LE(day) + LE(hour) + LE(minute) + LE(second) + Padded(caption, 260) +
               Padded(resumeTag, 65) + Padded(afterTag, 65) + Padded(scriptFile, 260) + Padded(fileName, 260) +
               std::string(2, '\0');
    }
};

// `count` unused index records.
inline std::string EmptyRecords(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += RecordBytes{}.Bytes();
    return bytes;
}

// Slot 3 as a save stored at 9:07:30 on 5 March 2001 leaves it.
inline RecordBytes Slot3Record() {
    RecordBytes r;
    r.slot = 3;
    r.year = 2001;
    r.month = 3;
    r.day = 5;
    r.hour = 9;
    r.minute = 7;
    r.second = 30;
    r.caption = "Chapter2";
    r.resumeTag = "sec2-1";
    r.scriptFile = "story2.txt";
    r.fileName = "Orvend3";
    return r;
}

// A game folder (the program folder) and a per-user data folder in
// temporary folders, so that no test touches the real home.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        hadDataHome_ = old != nullptr;
        if (old) oldDataHome_ = old;
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        vr::TVrSystem::SetProgramFolder(game.path().string());
    }
    void TearDown() override {
        vr::debuglog::Close();
        if (hadDataHome_) setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }

    // The save folder of a game named `appName` (ASCII in these tests).
    std::filesystem::path SaveDir(const std::string& appName) const { return home / "varnelo" / appName; }

    // Starts the debug log in the game folder; Log() then gives its text.
    void StartLog() { vr::debuglog::Start("t", game.path()); }
    std::string Log() const { return ReadFile(vr::debuglog::FilePath()); }

    TempDir home;
    TempDir game;

private:
    bool hadDataHome_ = false;
    std::string oldDataHome_;
};

// While alive, no file of this process can grow beyond `bytes`: a write
// past that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

// Names in `folder` (to see that no temporary file was left behind).
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vrtest
