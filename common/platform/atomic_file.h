#pragma once
// Safe file replacement: new content goes into a temporary file in the target's
// folder and is renamed over the target only when complete, so an interrupted
// write never leaves a half-written file behind.

#include <filesystem>
#include <optional>
#include <string_view>

namespace vr {

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the empty temporary file; false when the folder is not writable.
    bool Create();
    // Where to write the new content (valid after Create).
    const std::filesystem::path& TempPath() const { return temp_; }
    // Writes `bytes` as the whole content of the temporary file; false on
    // any write error (a full disk, a file size limit).
    bool Write(std::string_view bytes);
    // Flushes the temporary file to disk and renames it over the target.
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool committed_ = false;
};

// Replaces `target` with `bytes` as above.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Creates an empty file that did not exist before, so that a scratch file can
// never clobber someone else's: `wanted` itself when free, else the same name
// with "~1", "~2", ... before its extension. Nothing when the folder is not
// writable.
std::optional<std::filesystem::path> CreateUniqueFile(const std::filesystem::path& wanted);

}  // namespace vr
