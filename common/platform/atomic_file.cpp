#include "atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vr {

namespace {

// write may accept fewer bytes than asked, so the view shrinks by what was taken and the rest is
// tried again. A signal before any byte was written is no failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Whether copy_file_range cannot copy between these two files at all (two
// file systems, on kernels or file systems that do not allow it).
bool RangeCopyRefused(int error) { return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Reads and writes the rest of `in` into `out`.
bool CopyByReading(int in, int out) {
    constexpr std::size_t kChunk = 256 * 1024;
    std::string buffer(kChunk, '\0');
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(out, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    }
}

// Copies `size` bytes of `in` into `out`: in the kernel where it can, else
// through a buffer (a disc's file system to the disk's, for one).
bool CopyContent(int in, int out, off_t size) {
    for (off_t left = size; left > 0;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && left == size && RangeCopyRefused(errno)) return CopyByReading(in, out);
        if (n <= 0) return false;
        left -= n;
    }
    return true;
}

// What became of a copy into a file that is not there yet.
enum class NewCopy { Done, Failed, NotHere };

// Copies into an unnamed file of the target's folder (O_TMPFILE) that gets
// the target's name only when whole: the file shows up complete or not at
// all, as with a temporary name and a rename, for one change of the folder
// instead of three, and a killed copy leaves nothing behind. NotHere when
// the file system has no unnamed files or the link cannot be made (`in` is
// then back at its start); Failed sets errno.
NewCopy CopyAsNewFile(int in, const struct stat& st, const fs::path& target) {
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const int out = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (out < 0) return NewCopy::NotHere;
    bool ok = CopyContent(in, out, st.st_size) && ::fchmod(out, (st.st_mode & 07777) | S_IWUSR) == 0;
    if (!ok) {
        const int error = errno;
        ::close(out);
        errno = error;
        return NewCopy::Failed;
    }
    // linkat of the descriptor itself (AT_EMPTY_PATH) needs a privilege; its
    // name under /proc does not. The link never replaces a file.
    const std::string self = "/proc/self/fd/" + std::to_string(out);
    ok = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    const int error = errno;
    ok = ::close(out) == 0 && ok;
    if (ok) {
        FileStepDone();
        return NewCopy::Done;
    }
    // Someone made the target meanwhile, or there is no /proc: the copy is
    // made again the usual way.
    if (::lseek(in, 0, SEEK_SET) != 0) {
        errno = error;
        return NewCopy::Failed;
    }
    return NewCopy::NotHere;
}

// fsync flushes the file's data whichever descriptor wrote it, so a fresh read-only one is enough
// after Write has closed its own.
bool SyncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    FileStepDone();
    return ok;
}

FileStepHook g_stepHook = nullptr;

// What mkstemp replaces with random letters and digits.
constexpr std::string_view kRandomPart = "XXXXXX";

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

void SetFileStepHook(FileStepHook hook) { g_stepHook = hook; }

void FileStepDone() {
    if (g_stepHook) g_stepHook();
}

bool SyncFolder(const fs::path& folder) {
    // The parent path of a bare file name is empty and means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    FileStepDone();
    return ok;
}

AtomicFile::AtomicFile(fs::path target, std::string_view scratchTag) : target_(std::move(target)), tag_(scratchTag) {}

AtomicFile::~AtomicFile() {
    if (!temp_.empty() && !committed_ && !kept_) {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

bool AtomicFile::Create() {
    const int fd = CreateOpen();
    if (fd < 0) return false;
    ::fchmod(fd, 0644);  // mkstemp makes the file private; the result is an ordinary file
    ::close(fd);
    return true;
}

int AtomicFile::CreateOpen() {
    fs::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern =
        (folder / ("." + target_.filename().native() + "." + tag_ + std::string(kRandomPart))).native();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    temp_ = pattern;
    FileStepDone();
    return fd;
}

bool AtomicFile::Write(std::string_view bytes) {
    if (temp_.empty() || committed_) return false;
    int fd = ::open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    // close may report a write error that was delayed, so its result counts. It stands first in
    // the expression so that the descriptor is closed even when WriteAll failed.
    ok = (::close(fd) == 0) && ok;
    FileStepDone();
    return ok;
}

bool AtomicFile::Sync() { return !temp_.empty() && !committed_ && SyncFile(temp_); }

bool AtomicFile::Commit(Flush flush) {
    if (temp_.empty() || committed_) return false;
    if (flush == Flush::Now && !SyncFile(temp_)) return false;
    // rename swaps the name in one step. On failure committed_ stays false, so the destructor
    // still removes the temporary file.
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    FileStepDone();
    return true;
}

bool IsScratchName(std::string_view name, std::string_view scratchTag) {
    if (scratchTag.empty()) return false;
    const std::size_t fixed = 1 + 1 + scratchTag.size() + kRandomPart.size();  // ".", ".", the tag, the random part
    // At least one character of the target's name between the dots.
    if (name.size() <= fixed || name.front() != '.') return false;
    const std::string_view random = name.substr(name.size() - kRandomPart.size());
    const std::string_view tagged = name.substr(name.size() - kRandomPart.size() - scratchTag.size() - 1);
    if (!tagged.starts_with(".") || tagged.substr(1, scratchTag.size()) != scratchTag) return false;
    for (char c : random) {
        if (!IsLetterOrDigit(c)) return false;
    }
    return true;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    return file.Create() && file.Write(bytes) && file.Commit();
}

std::error_code CopyFileAtomically(const fs::path& source, const fs::path& target, bool overwrite,
                                   std::string_view scratchTag) {
    const auto lastError = [] { return std::error_code(errno, std::generic_category()); };
    std::error_code ec;
    const bool exists = fs::symlink_status(target, ec).type() != fs::file_type::not_found;
    if (exists) {
        if (!overwrite) return std::make_error_code(std::errc::file_exists);
        if (!fs::is_directory(target, ec) && ::access(target.c_str(), W_OK) != 0) return lastError();
    }
    // Without O_NONBLOCK the open of a FIFO waits for a writer for good; it
    // changes nothing for a regular file.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) return lastError();
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::error_code error =
            S_ISREG(st.st_mode) ? lastError() : std::make_error_code(std::errc::not_supported);
        ::close(in);
        return error;
    }
    if (!exists) {
        const NewCopy copy = CopyAsNewFile(in, st, target);
        if (copy != NewCopy::NotHere) {
            const std::error_code error = copy == NewCopy::Done ? std::error_code() : lastError();
            ::close(in);
            return error;
        }
    }
    AtomicFile file(target, scratchTag);
    // Written into the new, empty file as mkstemp opened it: a truncating
    // open would make ext4 write the file out on close, one at a time.
    const int out = file.CreateOpen();
    bool copied = out >= 0;
    if (copied) copied = CopyContent(in, out, st.st_size);
    // Files from a CD are read-only; their copies must stay replaceable by
    // the next update.
    if (copied) copied = ::fchmod(out, (st.st_mode & 07777) | S_IWUSR) == 0;
    std::error_code error = copied ? std::error_code() : lastError();
    if (out >= 0 && ::close(out) != 0 && !error) error = lastError();
    ::close(in);
    if (error) return error;
    if (!file.Commit(AtomicFile::Flush::Later)) return lastError();
    return {};
}

std::optional<fs::path> CreateUniqueFile(const fs::path& wanted) {
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = wanted;
        if (n > 0)
            candidate.replace_filename(wanted.stem().native() + "~" + std::to_string(n) + wanted.extension().native());
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vr
