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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    FileStepDone();
    return ok;
}

FileStepHook g_stepHook = nullptr;

}  // namespace

void SetFileStepHook(FileStepHook hook) { g_stepHook = hook; }

void FileStepDone() {
    if (g_stepHook) g_stepHook();
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    FileStepDone();
    return ok;
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {}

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
    std::string pattern = (folder / ("." + target_.filename().native() + ".XXXXXX")).native();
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
    ok = (::close(fd) == 0) && ok;
    FileStepDone();
    return ok;
}

bool AtomicFile::Sync() { return !temp_.empty() && !committed_ && SyncFile(temp_); }

bool AtomicFile::Commit(Flush flush) {
    if (temp_.empty() || committed_) return false;
    if (flush == Flush::Now && !SyncFile(temp_)) return false;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    FileStepDone();
    return true;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    return file.Create() && file.Write(bytes) && file.Commit();
}

std::error_code CopyFileAtomically(const fs::path& source, const fs::path& target, bool overwrite) {
    const auto lastError = [] { return std::error_code(errno, std::generic_category()); };
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        if (!overwrite) return std::make_error_code(std::errc::file_exists);
        if (!fs::is_directory(target, ec) && ::access(target.c_str(), W_OK) != 0) return lastError();
    }
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return lastError();
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::error_code error =
            S_ISREG(st.st_mode) ? lastError() : std::make_error_code(std::errc::not_supported);
        ::close(in);
        return error;
    }
    AtomicFile file(target);
    // Written into the new, empty file as mkstemp opened it: a truncating
    // open would make ext4 write the file out on close, one at a time.
    const int out = file.CreateOpen();
    bool copied = out >= 0;
    for (off_t left = st.st_size; copied && left > 0;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) copied = false;
        else left -= n;
    }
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
