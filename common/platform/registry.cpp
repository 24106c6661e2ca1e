#include "registry.h"

#include "sjis.h"

#include <QSettings>
#include <QDir>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace vr::registry {

namespace {

constexpr const char* kDwordTag = "dword:";
constexpr const char* kStringTag = "sz:";

// A registry name as a QSettings key part. QSettings reads "/" and "\\" as
// group separators, so those, "%" (to keep the mapping reversible) and "@"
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

QString Join(const QString& group, const QString& name) {
    return group.isEmpty() ? name : group + u'/' + name;
}

// The spelling under which `wanted` exists in `names`, ignoring case.
std::optional<QString> FindNoCase(const QStringList& names, const QString& wanted) {
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    }
    return std::nullopt;
}

QStringList ChildGroups(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    QStringList groups = settings.childGroups();
    settings.endGroup();
    return groups;
}

QStringList ChildKeys(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    QStringList keys = settings.childKeys();
    settings.endGroup();
    return keys;
}

// The stored group of a key path: each name in its existing spelling; with
// `create`, missing names keep the caller's spelling. Nothing when a name is
// missing and `create` is false.
std::optional<QString> FindGroup(QSettings& settings, std::string_view keyPath, bool create) {
    QString group;
    bool creating = false;
    for (std::string_view part : SplitKeyPath(keyPath)) {
        const QString wanted = Escape(part);
        std::optional<QString> found;
        if (!creating) found = FindNoCase(ChildGroups(settings, group), wanted);
        if (!found) {
            if (!create) return std::nullopt;
            creating = true;
            found = wanted;
        }
        group = Join(group, *found);
    }
    return group;
}

// The files a batch keeps open, one per root, opened on first use.
struct BatchFiles {
    std::array<std::unique_ptr<QSettings>, 2> files;
};
thread_local BatchFiles* tBatch = nullptr;

std::size_t IndexOf(Root root) { return root == Root::CurrentUser ? 0 : 1; }

std::unique_ptr<QSettings> Open(Root root) {
    return std::make_unique<QSettings>(QString::fromStdString(FileOf(root).string()), QSettings::IniFormat);
}

// The file of a root as this thread sees it: the open batch's, or one of
// its own that lives as long as this object.
class SettingsOf {
public:
    explicit SettingsOf(Root root) {
        if (tBatch) {
            auto& file = tBatch->files[IndexOf(root)];
            if (!file) file = Open(root);
            settings_ = file.get();
        } else {
            own_ = Open(root);
            settings_ = own_.get();
        }
    }
    QSettings& operator*() const { return *settings_; }
    QSettings* operator->() const { return settings_; }
    bool Batched() const { return !own_; }

private:
    std::unique_ptr<QSettings> own_;
    QSettings* settings_ = nullptr;
};

// The stored text of a value, or nothing.
std::optional<QString> ReadRaw(Root root, std::string_view keyPath, std::string_view name) {
    SettingsOf settings(root);
    auto group = FindGroup(*settings, keyPath, false);
    if (!group) return std::nullopt;
    auto key = FindNoCase(ChildKeys(*settings, *group), ValueKey(name));
    if (!key) return std::nullopt;
    QVariant value = settings->value(Join(*group, *key));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

bool WriteRaw(Root root, std::string_view keyPath, std::string_view name, const QString& raw) {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    SettingsOf settings(root);
    auto group = FindGroup(*settings, keyPath, true);
    if (!group) return false;
    const QString wanted = ValueKey(name);
    const QString key = FindNoCase(ChildKeys(*settings, *group), wanted).value_or(wanted);
    settings->setValue(Join(*group, key), raw);
    if (settings.Batched()) return true;  // written when the batch closes
    settings->sync();
    return settings->status() == QSettings::NoError;
}

}  // namespace

fs::path Folder() {
    if (const char* dir = std::getenv("VARNELO_REGISTRY_DIR"); dir && *dir) return fs::path(dir);
    // $XDG_CONFIG_HOME counts only as an absolute path (XDG base directory
    // rules); otherwise ~/.config.
    fs::path config;
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env && fs::path(env).is_absolute()) {
        config = env;
    } else {
        config = fs::path(QDir::homePath().toStdString()) / ".config";
    }
    return config / "varnelo" / "registry";
}

fs::path FileOf(Root root) {
    return Folder() / (root == Root::CurrentUser ? "HKEY_CURRENT_USER.ini" : "HKEY_LOCAL_MACHINE.ini");
}

bool KeyExists(Root root, std::string_view keyPath) {
    SettingsOf settings(root);
    return FindGroup(*settings, keyPath, false).has_value();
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
    const QString raw = QLatin1String(kDwordTag) +
                        QStringLiteral("%1").arg(static_cast<std::uint32_t>(value), 8, 16, QLatin1Char('0'));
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
    bool written = true;
    for (auto& file : tBatch->files) {
        if (!file) continue;
        file->sync();
        written = written && file->status() == QSettings::NoError;
    }
    return written;
}

}  // namespace vr::registry
