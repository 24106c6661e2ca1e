#include "registry.h"

#include "atomic_file.h"
#include "case_fold.h"
#include "ini_text.h"
#include "program_name.h"
#include "sjis.h"
#include "xdg_folders.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace vr::registry {

namespace {

constexpr const char* kDwordTag = "dword:";
constexpr const char* kStringTag = "sz:";

// A registry name as a key part of the INI file. "/" and "\\" separate
// groups there, so those, "%" (to keep the mapping reversible) and "@"
// (which stands for the unnamed value) are written as %XX.
QString Escape(std::string_view sjisName) {
    QString name = sjis::ToQString(sjisName);
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'%') out += QStringLiteral("%25");
        else if (c == u'/') out += QStringLiteral("%2F");
        else if (c == u'\\') out += QStringLiteral("%5C");
        else if (c == u'@') out += QStringLiteral("%40");
        else out += c;
    }
    return out;
}

// The key names of a path: "\\" separates (a trail byte 0x5C does not),
// empty names are skipped, so a leading "\\" means nothing.
std::vector<std::string_view> SplitKeyPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t cut = sjis::Find(path, '\\', start);
        std::size_t end = cut == sjis::npos ? path.size() : cut;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (cut == sjis::npos) break;
        start = cut + 1;
    }
    return parts;
}

// A value name as a key: the unnamed (default) value of a key is "@".
QString ValueKey(std::string_view sjisName) { return sjisName.empty() ? QStringLiteral("@") : Escape(sjisName); }

QString Join(const QString& group, const QString& name) { return group.isEmpty() ? name : group + u'/' + name; }

// The spelling under which `wanted` exists in `names`, ignoring case as
// game names have it (case_fold.h): ASCII letters only.
std::optional<QString> FindNoCase(const QStringList& names, const QString& wanted) {
    const std::string key = utf8::FoldCase(wanted.toStdString());
    for (const QString& name : names) {
        if (utf8::FoldCase(name.toStdString()) == key) return name;
    }
    return std::nullopt;
}

// The stored group of a key path: each name in its existing spelling; with
// `create`, missing names keep the caller's spelling. Nothing when a name is
// missing and `create` is false.
std::optional<QString> FindGroup(const ini::Document& doc, std::string_view keyPath, bool create) {
    QString group;
    bool creating = false;
    for (std::string_view part : SplitKeyPath(keyPath)) {
        const QString wanted = Escape(part);
        std::optional<QString> found;
        if (!creating) found = FindNoCase(doc.ChildGroups(group), wanted);
        if (!found) {
            if (!create) return std::nullopt;
            creating = true;
            found = wanted;
        }
        group = Join(group, *found);
    }
    return group;
}

// Which file a name stood for when it was read: a new file (a rename over
// it) has another inode, a rewrite in place another size or time.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp StampOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Far above what the programs keep there (a few kilobytes): a file larger
// than this is not a registry file of theirs, and parsing it would take
// seconds and hundreds of megabytes.
constexpr off_t kMostFileBytes = off_t{1} << 20;

// Where a file that cannot be a registry file is moved, so that defaults
// are used and the next write starts a new file.
fs::path AsideName(const fs::path& path) { return fs::path(path.string() + ".refused"); }

// Moves a file that is not read aside, with a message on standard error.
void SetAside(const fs::path& path, const std::string& why) {
    std::string line = "the registry file " + path.string() + " " + why;
    std::error_code ec;
    fs::rename(path, AsideName(path), ec);
    if (ec) line += " and cannot be moved aside (" + ec.message() + "): defaults are used";
    else line += ": moved to " + AsideName(path).string() + ", defaults are used";
    std::cerr << ProgramMessage(line) << '\n';
}

// The whole file in one read where it can; empty when it cannot be read,
// which counts as an empty registry, as before. Only a regular file of at
// most kMostFileBytes is read: anything else (a FIFO, a device, a file too
// large) is set aside and reads as empty. Opened without blocking, so that
// a FIFO with no writer does not hold the program.
QByteArray ReadAll(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {};
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kMostFileBytes) {
        ::close(fd);
        SetAside(path, S_ISREG(st.st_mode) ? "is larger than " + std::to_string(kMostFileBytes) + " bytes"
                                           : std::string("is not a regular file"));
        return {};
    }
    QByteArray data;
    data.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buffer, n);
        // A file that grows while it is read stops at the limit.
        if (data.size() > kMostFileBytes) {
            ::close(fd);
            SetAside(path, "grew past " + std::to_string(kMostFileBytes) + " bytes while it was read");
            return {};
        }
    }
    ::close(fd);
    return data;
}

// What this process knows of a registry file: its content and the file it
// was read from, so that a read parses the file again only after someone
// else replaced it.
struct Known {
    bool loaded = false;
    FileStamp stamp;
    ini::Document doc;
};

std::mutex gFilesMutex;
std::array<Known, 2> gFiles;

std::size_t IndexOf(Root root) { return root == Root::CurrentUser ? 0 : 1; }

// The content of a root's file now (gFilesMutex held).
const ini::Document& Current(Root root) {
    Known& known = gFiles[IndexOf(root)];
    const FileStamp stamp = StampOf(FileOf(root));
    if (!known.loaded || !(stamp == known.stamp)) {
        known.doc = stamp.exists ? ini::Document::Parse(ReadAll(FileOf(root))) : ini::Document();
        known.stamp = stamp;
        known.loaded = true;
    }
    return known.doc;
}

// Writes a root's file in one piece (gFilesMutex held).
bool Store(Root root, const ini::Document& doc) {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    const QByteArray text = doc.Text();
    if (!WriteFileAtomically(FileOf(root), std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
        gFiles[IndexOf(root)].loaded = false;  // read it again next time
        return false;
    }
    Known& known = gFiles[IndexOf(root)];
    known.doc = doc;
    known.stamp = StampOf(FileOf(root));
    known.loaded = true;
    return true;
}

// The values a batch collects, one document per root, taken from the file
// on first use.
struct BatchFiles {
    std::array<std::optional<ini::Document>, 2> docs;
    std::array<bool, 2> changed{};
};
thread_local BatchFiles* tBatch = nullptr;

// The stored text of a value, or nothing.
std::optional<QString> ReadRaw(Root root, std::string_view keyPath, std::string_view name) {
    std::lock_guard lock(gFilesMutex);
    const ini::Document* doc = nullptr;
    if (tBatch && tBatch->docs[IndexOf(root)]) doc = &*tBatch->docs[IndexOf(root)];
    else doc = &Current(root);
    auto group = FindGroup(*doc, keyPath, false);
    if (!group) return std::nullopt;
    auto key = FindNoCase(doc->ChildKeys(*group), ValueKey(name));
    if (!key) return std::nullopt;
    return doc->String(Join(*group, *key));
}

// False when the value was there already, in the same type.
bool SetIn(ini::Document& doc, std::string_view keyPath, std::string_view name, const QString& raw) {
    const QString group = *FindGroup(doc, keyPath, true);
    const QString wanted = ValueKey(name);
    const QString key = FindNoCase(doc.ChildKeys(group), wanted).value_or(wanted);
    return doc.SetString(Join(group, key), raw);
}

// A value the file holds already is not written again: starting and
// closing mostly store what is there, and each write flushes the disk.
bool WriteRaw(Root root, std::string_view keyPath, std::string_view name, const QString& raw) {
    std::lock_guard lock(gFilesMutex);
    if (tBatch) {
        auto& doc = tBatch->docs[IndexOf(root)];
        if (!doc) doc = Current(root);
        if (SetIn(*doc, keyPath, name, raw)) tBatch->changed[IndexOf(root)] = true;
        return true;  // written when the batch closes
    }
    ini::Document doc = Current(root);
    if (!SetIn(doc, keyPath, name, raw)) return true;
    return Store(root, doc);
}

}  // namespace

fs::path Folder() {
    if (const char* dir = std::getenv("VARNELO_REGISTRY_DIR"); dir && *dir) return fs::path(dir);
    return xdg::ConfigHome() / "varnelo" / "registry";
}

fs::path FileOf(Root root) {
    return Folder() / (root == Root::CurrentUser ? "HKEY_CURRENT_USER.ini" : "HKEY_LOCAL_MACHINE.ini");
}

bool KeyExists(Root root, std::string_view keyPath) {
    std::lock_guard lock(gFilesMutex);
    if (tBatch && tBatch->docs[IndexOf(root)])
        return FindGroup(*tBatch->docs[IndexOf(root)], keyPath, false).has_value();
    return FindGroup(Current(root), keyPath, false).has_value();
}

std::optional<std::int32_t> ReadInt(Root root, std::string_view keyPath, std::string_view name) {
    auto raw = ReadRaw(root, keyPath, name);
    if (!raw || !raw->startsWith(QLatin1String(kDwordTag))) return std::nullopt;
    const QString digits = raw->mid(static_cast<qsizetype>(std::char_traits<char>::length(kDwordTag)));
    if (digits.size() != 8) return std::nullopt;
    bool ok = false;
    const std::uint32_t value = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> ReadString(Root root, std::string_view keyPath, std::string_view name) {
    auto raw = ReadRaw(root, keyPath, name);
    if (!raw || !raw->startsWith(QLatin1String(kStringTag))) return std::nullopt;
    return sjis::FromQString(raw->mid(static_cast<qsizetype>(std::char_traits<char>::length(kStringTag))));
}

bool WriteInt(Root root, std::string_view keyPath, std::string_view name, std::int32_t value) {
    const QString raw =
        QLatin1String(kDwordTag) + QStringLiteral("%1").arg(static_cast<std::uint32_t>(value), 8, 16, QLatin1Char('0'));
    return WriteRaw(root, keyPath, name, raw);
}

bool WriteString(Root root, std::string_view keyPath, std::string_view name, std::string_view value) {
    return WriteRaw(root, keyPath, name, QLatin1String(kStringTag) + sjis::ToQString(value));
}

WriteBatch::WriteBatch() : outermost_(tBatch == nullptr) {
    if (outermost_) tBatch = new BatchFiles;
}

WriteBatch::~WriteBatch() {
    if (!outermost_) return;
    Commit();
    delete tBatch;
    tBatch = nullptr;
}

bool WriteBatch::Commit() {
    if (!outermost_ || !tBatch) return true;
    std::lock_guard lock(gFilesMutex);
    bool written = true;
    for (Root root : {Root::CurrentUser, Root::LocalMachine}) {
        auto& doc = tBatch->docs[IndexOf(root)];
        if (!doc) continue;
        if (tBatch->changed[IndexOf(root)]) written = Store(root, *doc) && written;
        doc.reset();
        tBatch->changed[IndexOf(root)] = false;
    }
    return written;
}

}  // namespace vr::registry
