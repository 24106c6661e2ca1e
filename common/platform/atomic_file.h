#pragma once
// Safe file replacement: new content goes into a temporary file in the target's
// folder and is renamed over the target only when complete, so an interrupted
// write never leaves a half-written file behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vr {

class AtomicFile {
public:
    // The temporary file is "." + the target's name + "." + `scratchTag` +
    // six random letters or digits, beside the target; a program gives its
    // own tag so that it can tell its scratch files from anyone's files.
    explicit AtomicFile(std::filesystem::path target, std::string_view scratchTag = {});
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the empty temporary file; false when the folder is not writable.
    bool Create();
    // The same, handing over its open descriptor (read-write; the caller
    // closes it and sets its permissions); -1 on failure.
    int CreateOpen();
    // Where to write the new content (valid after Create).
    const std::filesystem::path& TempPath() const { return temp_; }
    // Writes `bytes` as the whole content of the temporary file; false on
    // any write error (a full disk, a file size limit).
    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk and renames it over the target.
    // With Flush::Later the rename happens without the flush: readers and
    // an interrupted program never leave a partial file, but a power cut
    // may still lose the new content, as with any plain copy.
    enum class Flush { Now, Later };
    bool Commit(Flush flush = Flush::Now);

    // For a commit of several files: Sync flushes the temporary file to
    // disk; Keep makes it outlive this object (someone else renames or
    // removes it, for instance after a crash, from a journal).
    bool Sync();
    void Keep() { kept_ = true; }

private:
    std::filesystem::path target_;
    std::string tag_;
    std::filesystem::path temp_;
    bool committed_ = false;
    bool kept_ = false;
};

// Flushes a folder's entries (renames, removals) to disk.
bool SyncFolder(const std::filesystem::path& folder);

// Fault injection for tests: the hook is called after each step that
// changes the disk (a file created, written, flushed, renamed, removed), so
// that a test can end a process between any two of them. Null (nothing is
// called) unless a test sets it.
using FileStepHook = void (*)();
void SetFileStepHook(FileStepHook hook);
// Called by the writers of this layer and by those that build on it.
void FileStepDone();

// Replaces `target` with `bytes` as above.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// True when `name` has the form of an AtomicFile's temporary file of
// `scratchTag` (not empty): what a write that was killed leaves behind.
bool IsScratchName(std::string_view name, std::string_view scratchTag);

// Copies `source` over `target` through a temporary file beside the
// target, so the target is always either the old file or the whole new one.
// A target that is not there yet is written as an unnamed file of its folder
// (O_TMPFILE) and linked under its name when whole, where the file system
// allows it: one change of the folder, and nothing left if the copy is
// killed.
// The data is not flushed (Flush::Later): a flush per file costs about
// 5 ms on the development machine, ten seconds for 2 000 small files. The copy keeps the source's
// permissions plus the owner's write permission. With `overwrite` clear an
// existing target is kept; a target the caller may not write (read-only) is
// kept as well, as Windows keeps read-only files. A source that is no
// regular file (a FIFO, a device) is not read and fails with
// errc::not_supported. The error names the system's reason; empty on
// success. `scratchTag` as for AtomicFile.
std::error_code CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                                   bool overwrite, std::string_view scratchTag = {});

// Creates an empty file that did not exist before, so that a scratch file can
// never clobber someone else's: `wanted` itself when free, else the same name
// with "~1", "~2", ... before its extension. Nothing when the folder is not
// writable.
std::optional<std::filesystem::path> CreateUniqueFile(const std::filesystem::path& wanted);

}  // namespace vr
