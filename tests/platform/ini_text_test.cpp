// The INI text is checked against QSettings itself: the same content must
// give the same bytes, and either side must read the other's file alike.

#include "common/platform/ini_text.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <map>
#include <string>
#include <utility>
#include <vector>

using vr::ini::Document;

namespace {

class IniText : public ::testing::Test {
protected:
    // A new file name each time: QSettings keeps what it read of a file.
    QString NewPath() { return QString::fromStdString((dir / ("f" + std::to_string(++files_) + ".ini")).string()); }

    QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString WriteBytes(const QByteArray& bytes) {
        const QString path = NewPath();
        QFile file(path);
        EXPECT_TRUE(file.open(QFile::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Every key and value as QSettings reads the text: the key, the value's
    // type and its text (a list's items joined by "|").
    std::map<std::string, std::string> QtView(const QByteArray& bytes) {
        QSettings settings(WriteBytes(bytes), QSettings::IniFormat);
        std::map<std::string, std::string> view;
        for (const QString& key : settings.allKeys()) view[key.toStdString()] = Describe(settings.value(key));
        return view;
    }

    static std::string Describe(const QVariant& value) {
        const QString text =
            value.typeId() == QMetaType::QStringList ? value.toStringList().join(u'|') : value.toString();
        return std::string(value.typeName() ? value.typeName() : "invalid") + ":" + text.toStdString();
    }

    // The text QSettings writes when the values are set in this order on
    // the file `start` (none: a new file).
    QByteArray QtWrites(const std::vector<std::pair<QString, QString>>& values, const QByteArray* start = nullptr) {
        const QString path = start ? WriteBytes(*start) : NewPath();
        {
            QSettings settings(path, QSettings::IniFormat);
            for (const auto& [key, value] : values) settings.setValue(key, value);
            settings.sync();
            EXPECT_EQ(settings.status(), QSettings::NoError);
        }
        return ReadBytes(path);
    }

    vrtest::TempDir dir;

private:
    int files_ = 0;
};

// Keys and values that need the format's escapes, quoting and special
// sections.
const std::vector<std::pair<QString, QString>> kAwkwardValues = {
    {"Software/Studio/Title/Left", "dword:0000000a"},
    {"Software/Studio/Title/Path", "sz:/games/x=1;2,3 \"quoted\"\nnext line\r\tend\\"},
    {QString::fromUtf8("Software/ゲーム%5C名/値 x"), QString::fromUtf8("sz:日本語のテキスト")},
    {QString::fromUtf8("Software/Ünïcödé/é"), QString::fromUtf8("sz:é\u00a0\x7f")},
    {QString::fromUtf8("Software/emoji/\xF0\x9F\x98\x80"), QString::fromUtf8("sz:\xF0\x9F\x98\x80")},
    {"Software/K/%2Fa%40b%25", "sz:"},
    {"Software/K/sp", " leading and trailing "},
    {"Software/K/controls", QString::fromLatin1("a\x01"
                                                "Bc\x1f"
                                                "g\x07\x08\x0b\x0c")},
    {"Software/K/nul", QString::fromLatin1("x\0"
                                           "1a",
                                           4)},
    {"Software/K/at", "@starts with an at"},
    {"Software/K/empty", ""},
    {"Software/K/deep/er/still", "1"},
    {"General/x", "a section called General"},  // "[%General]", which reads back as "General" whatever the case
    {"top", "a key without a group"},
    {"Software/K/k=;\"[]# \t", "key characters"},
};

TEST_F(IniText, NewFileIsTheTextQSettingsWrites) {
    Document doc;
    for (const auto& [key, value] : kAwkwardValues) doc.SetString(key, value);
    EXPECT_EQ(doc.Text().toStdString(), QtWrites(kAwkwardValues).toStdString());

    // and both read it back alike
    const auto view = QtView(doc.Text());
    ASSERT_EQ(view.size(), kAwkwardValues.size());
    const Document again = Document::Parse(doc.Text());
    for (const auto& [key, value] : kAwkwardValues) {
        ASSERT_TRUE(view.count(key.toStdString())) << key.toStdString();
        EXPECT_EQ(view.at(key.toStdString()), "QString:" + value.toStdString()) << key.toStdString();
        EXPECT_EQ(again.String(key), value) << key.toStdString();
    }
}

TEST_F(IniText, ChangingAnExistingFileGivesQSettingsText) {
    // A file as an earlier run wrote it, then some values changed and new
    // ones added in one go.
    const QByteArray before = QtWrites({{"B/one", "1"}, {"A/two", "2"}, {"B/three", "3"}, {"C/x/y", "4"}});
    const std::vector<std::pair<QString, QString>> changes = {
        {"C/new", "n1"}, {"B/three", "changed"}, {"A/aa", "n2"}, {"Z/first", "n3"}, {"B/one", "1 again"}};
    Document doc = Document::Parse(before);
    for (const auto& [key, value] : changes) doc.SetString(key, value);
    EXPECT_EQ(doc.Text().toStdString(), QtWrites(changes, &before).toStdString());
}

TEST_F(IniText, ReadsHandWrittenFilesAsQSettingsDoes) {
    const QByteArray cases[] = {
        // comments, blank lines, spaces around "=", CRLF, a UTF-8 BOM
        "\xef\xbb\xbf; a comment\r\n\r\n[Sec]\r\n  key  =  value with spaces  \r\nb=2 ; trailing comment\r\n",
        // a value going on over a line break, quotes around a break, escapes
        "[s]\nplain = x \\\n  y\nq=\"x\ny\"\nesc=\\x41\\101\\q\\\"\\?\\'\nhex=\\x4g\nbad=\\x\n",
        // lists and typed values: not plain strings
        "[t]\nlist=a, b ,c\nquoted=\"a, b\"\nv=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\nr=@Rect(1 2 3 "
        "4)\nshort=@Rect(1 2)\n"
        "inv=@Invalid()\ns=@String(x)\nat=@@y\nba=@ByteArray(z)\n",
        // General in its spellings (QSettings reads "[%general]" as
        // "general" but writes it "[%General]"), a section twice, a key in
        // two sections,
        // escaped and raw UTF-8 names
        "top=0\n[general]\ntop2=1\n[%General]\ng=2\n[a]\nx=1\n[b]\nz=3\n[a]\nw=4\n[a\\b]\nc=5\n[a]\nb\\c=6\n"
        "[S%E9c%U30B2]\nk\xc3\xa9y=7\n",
        // lines that are not keys, a section without "]"
        "[x]\nno equals sign\n=empty key\n[broken\nk=v\n",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const Document doc = Document::Parse(text);
        QSettings settings(WriteBytes(text), QSettings::IniFormat);
        // the same keys, with the same plain strings
        for (const QString& key : settings.allKeys()) {
            const QVariant value = settings.value(key);
            EXPECT_TRUE(doc.Contains(key)) << key.toStdString();
            const std::optional<QString> string = doc.String(key);
            if (value.typeId() == QMetaType::QString && !value.toString().startsWith(u'@')) {
                EXPECT_EQ(string, value.toString()) << key.toStdString();
            } else if (value.isValid() && value.typeId() != QMetaType::QString) {
                EXPECT_FALSE(string.has_value()) << key.toStdString();
            }
        }
        const auto view = QtView(text);
        EXPECT_EQ(doc.ChildGroups(""), settings.childGroups());
        // written again (all of it, or with one value changed), QSettings
        // reads every other value unchanged
        EXPECT_EQ(QtView(doc.Text()), view);
        Document changed = doc;
        changed.SetString("added/key", "v");
        auto expected = view;
        expected["added/key"] = "QString:v";
        EXPECT_EQ(QtView(changed.Text()), expected);
    }
}

TEST_F(IniText, ChildrenListGroupsAndKeysBelowAGroup) {
    Document doc;
    for (const char* key : {"S/b/x", "S/a/y", "S/k2", "S/k1", "S/b/z", "T/q", "top"}) doc.SetString(key, "v");
    EXPECT_EQ(doc.ChildGroups(""), QStringList({"S", "T"}));
    EXPECT_EQ(doc.ChildKeys(""), QStringList({"top"}));
    EXPECT_EQ(doc.ChildGroups("S"), QStringList({"a", "b"}));
    EXPECT_EQ(doc.ChildKeys("S"), QStringList({"k1", "k2"}));
    EXPECT_EQ(doc.ChildKeys("S/b"), QStringList({"x", "z"}));
    EXPECT_TRUE(doc.ChildGroups("s").isEmpty());  // exact spelling
    EXPECT_TRUE(doc.ChildKeys("S/a/y").isEmpty());
}

}  // namespace
