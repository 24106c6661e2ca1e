#pragma once
// Settings files in the INI format of QSettings (Qt 6, IniFormat), read and
// written here without QSettings: its writer takes a lock file and flushes
// it before every write, which made closing the player wait. Files written
// here read back through QSettings with the same keys and values, and the
// text is the one QSettings itself writes for the same content (sections and
// keys in the order of their names, escapes, quoting), so either can go on
// with the other's file.
//
// Keys are full paths, "/"-separated, in their stored spelling; matching is
// exact (QSettings' IniFormat on Linux is case sensitive). A value is kept
// as a string when the file holds a plain string; anything else (a list, a
// "@Variant(...)") keeps the exact text it had in the file and is written
// back unchanged.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace vr::ini {

class Document {
public:
    // Reads the text of a file; what cannot be read (a line without "=")
    // is skipped, as QSettings does.
    static Document Parse(const QByteArray& data);
    // The file's text.
    QByteArray Text() const;

    // The value of `key` when it is a plain string.
    std::optional<QString> String(const QString& key) const;
    // Replaces or adds a string value; false when it was there already.
    bool SetString(const QString& key, const QString& value);
    bool Contains(const QString& key) const { return entries_.count(key) != 0; }
    bool Empty() const { return entries_.empty(); }

    // The names of the groups and of the keys directly below `group` ("" is
    // the top), sorted, as QSettings::childGroups and childKeys list them.
    QStringList ChildGroups(const QString& group) const;
    QStringList ChildKeys(const QString& group) const;

private:
    struct Entry {
        std::optional<QString> text;  // a plain string
        QByteArray raw;               // otherwise: the text after "=" as read
    };
    enum class Child { Group, Key };
    QStringList Children(const QString& group, Child kind) const;

    std::map<QString, Entry> entries_;
};

}  // namespace vr::ini
