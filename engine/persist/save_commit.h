#pragma once
// Several files of the save folder replaced as one commit. Each new file is
// written complete and flushed beside its target; then a journal naming the
// temporary files and their targets is put in place (itself atomically);
// then the files are renamed and the journal removed. A process that ends
// before the journal is in place leaves the old files (and scratch files
// that RemoveScratchFiles clears); one that ends after it leaves a journal
// that FinishPendingCommit completes: readers see the old set or the new
// set, never a mix.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vr::persist {

struct FileToCommit {
    std::string name;   // a plain file name in the save folder
    std::string bytes;  // its whole new content
};

// Replaces `files` in the save folder of `appName` as one commit, with the
// journal `journalName`. False when it could not: before the journal was in
// place the old files stay; after it (a rename failed) the journal stays
// and the next FinishPendingCommit completes the commit.
bool CommitFiles(std::string_view appName, std::string_view journalName, const std::vector<FileToCommit>& files);

// Completes the commit that the journal `journalName` describes, if there
// is one. A journal that is not one of ours, or names files outside the
// pattern of our temporary files, is removed without renaming anything.
// False only when a rename failed (the journal then stays).
bool FinishPendingCommit(std::string_view appName, std::string_view journalName);

// Removes the temporary files (".<name>.XXXXXX") of `names` that a process
// ending in the middle of a write left in the save folder, and returns how
// many. Only for the process that owns the save folder: another one's write
// in progress would lose its file.
std::size_t RemoveScratchFiles(std::string_view appName, const std::vector<std::string>& names);

// True when `file` is a temporary file of `name`: "." + name + "." and six
// letters or digits (letter case of `name` not significant).
bool IsScratchFileOf(std::string_view file, std::string_view name);

}  // namespace vr::persist
