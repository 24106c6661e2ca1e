#include "engine/persist/save_commit.h"

#include "common/platform/atomic_file.h"
#include "common/platform/case_fold.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/persist/save_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace vr::persist {

namespace {

// The journal: this line, then for each file its temporary name and its
// target name, each followed by a zero byte.
constexpr std::string_view kJournalMagic = "VRNELO-COMMIT 1\n";
// Upper bound handed to ReadDataFile, so a damaged or foreign journal is not read at any size.
constexpr std::size_t kJournalLimit = 64 * 1024;
constexpr std::size_t kScratchSuffix = 6;  // the XXXXXX of mkstemp

// mkstemp's letters; std::isalnum would follow the locale.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Both are bare file names without a folder; FinishPendingCommit joins them to the folder the
// journal lies in.
struct Rename {
    std::string temp;
    std::string target;
};

std::string JournalBytes(const std::vector<Rename>& renames) {
    std::string out(kJournalMagic);
    for (const Rename& r : renames) {
        out += r.temp;
        out.push_back('\0');
        out += r.target;
        out.push_back('\0');
    }
    return out;
}

// The renames of a journal, or nothing when it is not a well-formed one
// whose names are our own temporary files beside plain targets.
std::optional<std::vector<Rename>> ParseJournal(std::string_view bytes) {
    if (bytes.substr(0, kJournalMagic.size()) != kJournalMagic) return std::nullopt;
    bytes.remove_prefix(kJournalMagic.size());
    std::vector<std::string> names;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        names.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    if (names.empty() || names.size() % 2 != 0) return std::nullopt;
    std::vector<Rename> renames;
    for (std::size_t i = 0; i < names.size(); i += 2) {
        const std::string& temp = names[i];
        const std::string& target = names[i + 1];
        if (!IsPlainFileName(target) || !IsScratchFileOf(temp, target) || temp.compare(1, target.size(), target) != 0) {
            return std::nullopt;
        }
        renames.push_back({temp, target});
    }
    return renames;
}

// True also when there was no such file: fs::remove then returns false without setting an error.
bool RemoveFile(const fs::path& file) {
    std::error_code ec;
    const bool removed = fs::remove(file, ec);
    if (removed) FileStepDone();
    return !ec;
}

// A rename can put a file there: a folder of that name would make the
// commit fail after it was decided.
bool Replaceable(const fs::path& target) {
    std::error_code ec;
    return fs::symlink_status(target, ec).type() != fs::file_type::directory;
}

}  // namespace

bool IsScratchFileOf(std::string_view file, std::string_view name) {
    if (file.size() < 2 + kScratchSuffix || file.front() != '.' || file[file.size() - kScratchSuffix - 1] != '.') {
        return false;
    }
    const std::string_view suffix = file.substr(file.size() - kScratchSuffix);
    if (!std::all_of(suffix.begin(), suffix.end(), [](char c) { return IsAsciiAlnum(c); })) return false;
    // The name as the game gives it (Shift_JIS) or as it is written on
    // disk (UTF-8), each with its own letter case rule.
    const std::string_view stem = file.substr(1, file.size() - kScratchSuffix - 2);
    return sjis::EqualsNoCase(stem, name) || utf8::FoldCase(stem) == utf8::FoldCase(sjis::ToUtf8(name));
}

bool CommitFiles(std::string_view appName, std::string_view journalName, const std::vector<FileToCommit>& files) {
    auto journal = DataFileForWrite(appName, journalName);
    if (!journal) return false;
    const fs::path folder = journal->parent_path();

    // 1. Every new file complete and on disk beside its target.
    std::vector<std::unique_ptr<AtomicFile>> staged;
    std::vector<Rename> renames;
    for (const FileToCommit& file : files) {
        auto target = DataFileForWrite(appName, file.name);
        // Checked for each file before the journal exists, while giving up still leaves all
        // targets as they were.
        if (!target || !Replaceable(*target)) return false;
        auto atomic = std::make_unique<AtomicFile>(*target);
        // Synced before the journal is written, because a journal that outlives a crash must not
        // name files whose contents were lost.
        if (!atomic->Create() || !atomic->Write(file.bytes) || !atomic->Sync()) return false;
        // The names are taken before `atomic` is moved into `staged`, which leaves the pointer
        // null.
        renames.push_back({atomic->TempPath().filename().native(), target->filename().native()});
        staged.push_back(std::move(atomic));
    }

    // 2. The journal: from here on the commit is decided.
    if (!WriteFileAtomically(*journal, JournalBytes(renames)) || !SyncFolder(folder)) {
        debuglog::Write("セーブジャーナル失敗！ " + journal->string());
        return false;
    }
    // From here the journal refers to the temporary files, so all of them are kept before the
    // first rename can fail; FinishPendingCommit has to find them by name.
    for (auto& file : staged) file->Keep();

    // 3. The renames, then the journal goes.
    for (auto& file : staged) {
        // A failed rename is not undone, as earlier targets may already be replaced. The journal
        // is replayed instead, which skips the files already renamed and tries the others once
        // more.
        if (!file->Commit(AtomicFile::Flush::Later)) return FinishPendingCommit(appName, journalName);
    }
    // The renames are synced before the journal is removed; in the other order a crash could lose
    // a rename together with the record of it.
    SyncFolder(folder);
    RemoveFile(*journal);
    return true;
}

// Can be repeated: without a journal it does nothing and returns true, and a replay that was
// itself interrupted goes on with the temporary files still there.
bool FinishPendingCommit(std::string_view appName, std::string_view journalName) {
    auto journal = FindDataFile(appName, journalName);
    if (!journal) return true;
    const fs::path folder = journal->parent_path();
    auto bytes = ReadDataFile(*journal, kJournalLimit);
    auto renames = bytes ? ParseJournal(*bytes) : std::nullopt;
    if (!renames) {
        debuglog::Write("セーブジャーナルが不正です：" + journal->string());
        // An unreadable or malformed journal is dropped and counts as finished, since no rename
        // can be taken from it and keeping it would bring the same result on the next call.
        RemoveFile(*journal);
        return true;
    }
    debuglog::Write("セーブを完了します：" + journal->string());
    for (const Rename& r : *renames) {
        const fs::path temp = folder / r.temp;
        std::error_code ec;
        // A temporary file that is gone was renamed before the interruption.
        if (!fs::is_regular_file(fs::symlink_status(temp, ec))) continue;
        if (std::rename(temp.c_str(), (folder / r.target).c_str()) != 0) {
            debuglog::Write("セーブの完了に失敗しました：" + (folder / r.target).string());
            // The journal stays in place, so a later call can try the remaining renames again.
            return false;
        }
        FileStepDone();
    }
    SyncFolder(folder);
    RemoveFile(*journal);
    return true;
}

std::size_t RemoveScratchFiles(std::string_view appName, const std::vector<std::string>& names) {
    const fs::path folder = SaveFolder(appName);
    std::error_code ec;
    // Paths are collected first and deleted after the loop, so the folder does not change while it
    // is being iterated. If the folder cannot be opened, the loop has no entries and the result is
    // 0.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().native();
        const bool scratch = std::any_of(names.begin(), names.end(),
                                         [&](const std::string& name) { return IsScratchFileOf(file, name); });
        if (scratch && entry.is_regular_file(ec)) stale.push_back(entry.path());
    }
    std::size_t removed = 0;
    for (const fs::path& file : stale) {
        // A file that cannot be removed is left out of the count and does not stop the others.
        if (std::error_code rc; fs::remove(file, rc)) {
            ++removed;
            debuglog::Write("一時ファイルを削除しました：" + file.string());
        }
    }
    return removed;
}

}  // namespace vr::persist
