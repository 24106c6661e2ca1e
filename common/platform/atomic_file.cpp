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

// Opens `path` and hands the descriptor to `sync` (fsync, syncfs).
bool SyncPath(const fs::path& path, int (*sync)(int)) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = sync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    if (!temp_.empty() && !committed_) {
        std::error_code ec;
        fs::remove(temp_, ec);
    }
}

bool AtomicFile::Create() {
    fs::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + target_.filename().native() + ".XXXXXX")).native();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);  // mkstemp makes the file private; the result is an ordinary file
    ::close(fd);
    temp_ = pattern;
    return true;
}

bool AtomicFile::Write(std::string_view bytes) {
    if (temp_.empty() || committed_) return false;
    int fd = ::open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

bool AtomicFile::Commit(Flush flush) {
    if (temp_.empty() || committed_) return false;
    if (flush == Flush::Now && !SyncPath(temp_, ::fsync)) return false;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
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
    AtomicFile file(target);
    if (!file.Create()) return lastError();
    if (!fs::copy_file(source, file.TempPath(), fs::copy_options::overwrite_existing, ec)) return ec;
    // Files from a CD are read-only; their copies must stay replaceable by
    // the next update.
    fs::permissions(file.TempPath(), fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) return ec;
    if (!file.Commit(AtomicFile::Flush::Later)) return lastError();
    return {};
}

bool FlushFileSystem(const fs::path& path) { return SyncPath(path, ::syncfs); }

std::optional<fs::path> CreateUniqueFile(const fs::path& wanted) {
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = wanted;
        if (n > 0) candidate.replace_filename(wanted.stem().native() + "~" + std::to_string(n) +
                                              wanted.extension().native());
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
