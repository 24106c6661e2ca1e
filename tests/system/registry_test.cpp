/*
 * Tests a registry kept in INI files, one file for each root, through the TVrSystem calls and the
 * functions below them. The fixture points VARNELO_REGISTRY_DIR at a fresh folder, so that each
 * test starts without values. Many tests write through one way and read through another: the raw
 * file text, QSettings or a differently spelled key. That shows what is really stored and not
 * merely that writer and reader agree. Others change the files from outside or damage them, to see
 * that reads follow the disk and fall back to defaults.
 */
#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <utility>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vr;
using registry::Root;

namespace {

// Every test keeps its registry in a temporary folder.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied before setenv, which may invalidate the pointer that getenv gave.
        const char* old = std::getenv("VARNELO_REGISTRY_DIR");
        // A separate flag, because a variable set to an empty text differs from one that is not
        // set, and TearDown restores either state.
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("VARNELO_REGISTRY_DIR", dir.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) setenv("VARNELO_REGISTRY_DIR", old_.c_str(), 1);
        else unsetenv("VARNELO_REGISTRY_DIR");
    }

    // Reads the file itself, past the registry code, and so shows what has reached the disk even
    // while a batch is open.
    std::string IniText(Root root = Root::CurrentUser) const { return vrtest::ReadFile(registry::FileOf(root)); }

    vrtest::TempDir dir;
    TVrSystem sys;

private:
    bool hadOld_ = false;
    std::string old_;
};

constexpr const char* kKey = "\\Software\\Studio\\Title";

}  // namespace

TEST_F(Registry, FilesLiveInTheRegistryFolder) {
    EXPECT_EQ(registry::FileOf(Root::CurrentUser), dir / "HKEY_CURRENT_USER.ini");
    EXPECT_EQ(registry::FileOf(Root::LocalMachine), dir / "HKEY_LOCAL_MACHINE.ini");
    // The plain setters write below the current user; the file of the other root must not appear
    // as a side effect.
    sys.SetRegIntValue(kKey, "FirstRun", 10);
    EXPECT_TRUE(std::filesystem::exists(dir / "HKEY_CURRENT_USER.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir / "HKEY_LOCAL_MACHINE.ini"));

    // Without the variable, the folder is derived from XDG_CONFIG_HOME and then from HOME.
    // TearDown sets or clears the variable afterwards, so it is not restored here.
    unsetenv("VARNELO_REGISTRY_DIR");
    vrtest::TempDir config;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(registry::Folder(), config / "varnelo" / "registry");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME is changed before the second check, so the expected path lies in the temporary folder
    // and not in the user's own.
    setenv("HOME", config.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(registry::Folder(), config / ".config" / "varnelo" / "registry");
    setenv("HOME", oldHome.c_str(), 1);
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

// A read never reports an error: a missing file, key or value and a value of the other type all
// give 0, false or an empty string. The last two lines make sure that the values themselves were
// there all along.
TEST_F(Registry, ReadsGiveDefaultsForMissingKeysValuesAndOtherTypes) {
    EXPECT_EQ(sys.GetRegIntValue(kKey, "FirstRun"), 0);  // no file at all
    EXPECT_FALSE(sys.GetRegBoolValue(kKey, "FirstRun"));
    EXPECT_EQ(sys.GetRegString(kKey, "ScriptPath"), "");

    sys.SetRegString(kKey, "ScriptPath", "/games/x/script");
    sys.SetRegIntValue(kKey, "VoiceMode", 2);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "FirstRun"), 0);    // missing value
    EXPECT_EQ(sys.GetRegIntValue(kKey, "ScriptPath"), 0);  // a string
    EXPECT_FALSE(sys.GetRegBoolValue(kKey, "ScriptPath"));
    EXPECT_EQ(sys.GetRegString(kKey, "VoiceMode"), "");                   // an integer
    // A value belongs to the exact key it was written under and is not found from the parent.
    EXPECT_EQ(sys.GetRegIntValue("\\Software\\Studio", "VoiceMode"), 0);  // the parent key
    EXPECT_EQ(sys.GetRegIntValue("\\Software\\Other", "VoiceMode"), 0);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "VoiceMode"), 2);
    EXPECT_EQ(sys.GetRegString(kKey, "ScriptPath"), "/games/x/script");
}

TEST_F(Registry, IntegersBooleansAndStringsRoundTrip) {
    // The limits and -1 show that all 32 bits and the sign survive the text form in the file.
    for (std::int32_t value : {0, 1, -1, 10, INT_MAX, INT_MIN}) {
        sys.SetRegIntValue(kKey, "Value", value);
        EXPECT_EQ(sys.GetRegIntValue(kKey, "Value"), value);
    }
    sys.SetRegIntValue(kKey, "Flag", 1);
    EXPECT_TRUE(sys.GetRegBoolValue(kKey, "Flag"));  // both are registry integers
    sys.SetRegBoolValue(kKey, "Flag", false);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Flag"), 0);
    sys.SetRegBoolValue(kKey, "Flag", true);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Flag"), 1);

    // The comma, semicolon, quotes, equals sign and line break all mean something in an INI file,
    // and "ソ" has the backslash byte as its second byte. Each of them has to come back unchanged.
    const std::string sjisPath = sjis::FromUtf8("/ゲーム/ソフト,データ; \"x\"=y\n2");
    sys.SetRegString(kKey, "Path", sjisPath.c_str());
    EXPECT_EQ(sys.GetRegString(kKey, "Path"), sjisPath);
    sys.SetRegString(kKey, "Empty", "");
    EXPECT_EQ(sys.GetRegString(kKey, "Empty"), "");
    // GetRegString gives an empty string for a missing value too, so only ReadString can show that
    // this one is stored.
    EXPECT_EQ(registry::ReadString(Root::CurrentUser, kKey, "Empty"), std::string());  // present, empty
}

TEST_F(Registry, WritingReplacesAValueOfAnyType) {
    sys.SetRegString(kKey, "Mode", "text");
    // The name in another case addresses the same value, and the new type replaces the old: the
    // string read below gives its default.
    sys.SetRegIntValue(kKey, "mode", 3);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Mode"), 3);
    EXPECT_EQ(sys.GetRegString(kKey, "Mode"), "");
    sys.SetRegString(kKey, "MODE", "again");
    EXPECT_EQ(sys.GetRegString(kKey, "mode"), "again");
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Mode"), 0);
    // One value, under the spelling it was created with.
    QSettings ini(QString::fromStdString(registry::FileOf(Root::CurrentUser).string()), QSettings::IniFormat);
    // Reading the file through QSettings shows that no second entry was left behind: a stale
    // "mode" or "MODE" would be listed here.
    EXPECT_EQ(ini.allKeys(), QStringList{"Software/Studio/Title/Mode"});
}

TEST_F(Registry, KeyPathsAndValueNamesIgnoreCase) {
    sys.SetRegIntValue(kKey, "FirstRun", 10);
    EXPECT_EQ(sys.GetRegIntValue("\\SOFTWARE\\studio\\tItLe", "firstrun"), 10);
    EXPECT_EQ(sys.GetRegIntValue("Software\\Studio\\Title\\", "FirstRun"), 10);  // backslashes at the ends
    // This write has to go into the existing key; a second group "software" beside "Software"
    // would show up in childGroups.
    sys.SetRegIntValue("\\software\\STUDIO\\title", "Left", 5);
    QSettings ini(QString::fromStdString(registry::FileOf(Root::CurrentUser).string()), QSettings::IniFormat);
    EXPECT_EQ(ini.childGroups(), QStringList{"Software"});
    EXPECT_EQ(sys.GetRegIntValue(kKey, "LEFT"), 5);
}

TEST_F(Registry, WritesCreateTheWholeKeyPath) {
    EXPECT_FALSE(registry::KeyExists(Root::CurrentUser, "\\A"));
    sys.SetRegString("\\A\\B\\C", "Name", "v");
    // A and B hold no values of their own; they exist because a key below them does.
    EXPECT_TRUE(registry::KeyExists(Root::CurrentUser, "\\A"));
    EXPECT_TRUE(registry::KeyExists(Root::CurrentUser, "\\a\\b"));
    EXPECT_TRUE(registry::KeyExists(Root::CurrentUser, "\\A\\B\\C"));
    EXPECT_FALSE(registry::KeyExists(Root::CurrentUser, "\\A\\B\\C\\D"));
    EXPECT_FALSE(registry::KeyExists(Root::LocalMachine, "\\A"));
    EXPECT_EQ(sys.GetRegString("\\A\\B\\C", "Name"), "v");
}

TEST_F(Registry, NamesWithSeparatorsAndSpecialCharactersStayApart) {
    // "/" is an ordinary character of a registry name; "%" and "@" too; a
    // double-byte character whose second byte is "\" does not split a key.
    const std::string so = sjis::FromUtf8("ソ");  // 0x83 0x5C
    struct Case {
        std::string key;
        std::string name;
        std::int32_t value;
    };
    // The rows are chosen to collide if names were joined carelessly: value "a/b" in K and value
    // "b" in K\a would both become K/a/b, and "a%2Fb" is what an escaped "a/b" could look like.
    // The empty name must differ from "@", and "General" is a section that QSettings treats
    // specially in INI files.
    const Case cases[] = {
        {"\\K", "a/b", 1}, {"\\K\\a", "b", 2},     {"\\K", "a%2Fb", 3}, {"\\K", "@", 4},
        {"\\K", "", 5},    {"\\K\\" + so, "x", 6}, {"\\K", so, 7},      {"\\K\\General", "x", 8},
    };
    // All rows are written before the first is read, so a collision shows as a later number in
    // place of an earlier one, for example 2 where 1 was stored.
    for (const Case& c : cases) sys.SetRegIntValue(c.key.c_str(), c.name.c_str(), c.value);
    for (const Case& c : cases) EXPECT_EQ(sys.GetRegIntValue(c.key.c_str(), c.name.c_str()), c.value) << c.name;
    // Splitting at the second byte of "ソ" would have created a key named by its first byte alone.
    EXPECT_FALSE(registry::KeyExists(Root::CurrentUser, "\\K\\" + so.substr(0, 1)));
}

TEST_F(Registry, WindowPositionIsTwoIntegersNamedByThePrefix) {
    // The prefix is put in front of "Left" and "Top", so an empty prefix gives the bare names, as
    // checked further down.
    sys.SetRegWindowPos(kKey, "Msg", 10, 20);
    EXPECT_EQ(registry::ReadInt(Root::CurrentUser, kKey, "MsgLeft"), 10);
    EXPECT_EQ(registry::ReadInt(Root::CurrentUser, kKey, "MsgTop"), 20);
    std::int32_t left = -1, top = -1;
    sys.GetRegWindowPos(kKey, "Msg", left, top);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 20);

    sys.SetRegWindowPos(kKey, "", -3, 7);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Left"), -3);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Top"), 7);
    // Both variables still hold 10 and 20 here, so the zeros prove that a missing position
    // overwrites them and does not leave them alone.
    sys.GetRegWindowPos(kKey, "Never", left, top);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
}

TEST_F(Registry, AppPathReadsPathBelowLocalMachine) {
    const std::string appKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Brisel.exe";
    char buffer[256];
    // Filled with a visible byte, so that it shows whether the call touched the buffer: on failure
    // it must not.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(sys.GetRegAppPath(appKey.c_str(), buffer, sizeof buffer));  // no key
    EXPECT_EQ(buffer[0], 'x');
    sys.SetRegString(appKey.c_str(), "Path", "/in/current/user");  // the wrong root
    EXPECT_FALSE(sys.GetRegAppPath(appKey.c_str(), buffer, sizeof buffer));

    // The key now exists but has only its unnamed value. That counts as success with an empty
    // result, and the unnamed value is not used in place of "Path".
    registry::WriteString(Root::LocalMachine, appKey, "", "/opt/brisel/Brisel.exe");  // no "Path"
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_TRUE(sys.GetRegAppPath(appKey.c_str(), buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");

    registry::WriteString(Root::LocalMachine, appKey, "Path", "/opt/brisel");
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(sys.GetRegAppPath(appKey.c_str(), buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "/opt/brisel");
    // The whole rest of the buffer is zeroed, not just the one byte after the text.
    for (std::size_t i = std::strlen("/opt/brisel"); i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '\0') << i;

    const std::string longPath(300, 'p');
    registry::WriteString(Root::LocalMachine, appKey, "path", longPath);
    EXPECT_TRUE(sys.GetRegAppPath(appKey.c_str(), buffer, sizeof buffer));
    // 300 characters do not fit into 256 bytes, so the first 255 are kept and the last byte ends
    // the string. The call still succeeds.
    EXPECT_EQ(std::string(buffer), longPath.substr(0, 255));

    char tiny[1] = {'x'};
    // With room for one byte only the terminator is written; a null buffer of size 0 is accepted
    // as well, and both calls return true because the key exists.
    EXPECT_TRUE(sys.GetRegAppPath(appKey.c_str(), tiny, 1));
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_TRUE(sys.GetRegAppPath(appKey.c_str(), nullptr, 0));
}

TEST_F(Registry, DamagedOrForeignFilesReadAsDefaults) {
    struct Case {
        const char* ini;
        const char* name;
    };
    // Each row breaks one rule of the stored form: an integer is "dword:" with exactly eight hex
    // digits, and a string starts with "sz:". Text without such a type is neither, so both reads
    // give their defaults.
    const Case cases[] = {
        {"[Software]\nVoiceMode=2\n", "VoiceMode"},                // untyped text
        {"[Software]\nVoiceMode=dword:2\n", "VoiceMode"},          // too few digits
        {"[Software]\nVoiceMode=dword:0000000g\n", "VoiceMode"},   // not hex
        {"[Software]\nVoiceMode=dword:000000002\n", "VoiceMode"},  // too many
        {"[Software]\nVoiceMode=a, b\n", "VoiceMode"},             // a list
        {"\x01\xff\xfe[[[\n==\n\x80", "VoiceMode"},                // not an INI file
    };
    for (const Case& c : cases) {
        dir.Write("HKEY_CURRENT_USER.ini", c.ini);
        EXPECT_EQ(sys.GetRegIntValue("\\Software", c.name), 0) << c.ini;
        EXPECT_EQ(sys.GetRegString("\\Software", c.name), "") << c.ini;
    }
    // The counterpart in the correct form, which proves that the rows above failed for their
    // content and not because the file was not read. It also shows that a file replaced between
    // two reads is noticed.
    dir.Write("HKEY_CURRENT_USER.ini", "[Software]\nVoiceMode=dword:00000002\nName=sz:abc\n");
    EXPECT_EQ(sys.GetRegIntValue("\\Software", "VoiceMode"), 2);
    EXPECT_EQ(sys.GetRegString("\\Software", "Name"), "abc");
}

// What is not a registry file of ours (a FIFO, which would hold the
// program at start, a device, a file of megabytes) is moved aside with a
// message; the values read as defaults and the next write starts a new file.
TEST_F(Registry, FilesThatCannotBeRegistryFilesAreSetAside) {
    const std::filesystem::path file = registry::FileOf(Root::CurrentUser);
    const std::filesystem::path aside = file.string() + ".refused";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* message;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "is not a regular file"},
        {"over a megabyte",
         [&] {
             // The header and value take 36 bytes and the semicolons 1048576, together 1048612,
             // just over the limit. The file starts with a valid value of 2, so reading 0 shows
             // that it was refused as a whole.
             dir.Write("HKEY_CURRENT_USER.ini", "[Software]\nVoiceMode=dword:00000002\n" + std::string(1 << 20, ';'));
         },
         "is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // Clears what the row before left, its new registry file and the one set aside; removing a
        // path that does not exist is no error.
        std::filesystem::remove(file);
        std::filesystem::remove(aside);
        c.make();
        // Only the first read is captured, since it is the one that finds the unusable file, moves
        // it and prints the message.
        testing::internal::CaptureStderr();
        EXPECT_EQ(sys.GetRegIntValue("\\Software", "VoiceMode"), 0) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("the registry file " + file.string() + " " + c.message + ": moved to " + aside.string()),
                  std::string::npos)
            << c.name << ": " << err;
        // exists() follows a link, so is_symlink is asked too: what was moved is the link itself
        // and not its target.
        EXPECT_TRUE(std::filesystem::is_symlink(aside) || std::filesystem::exists(aside)) << c.name;
        // symlink_status looks at the entry itself, so even a dangling link left under the old
        // name would be noticed.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file))) << c.name;
        sys.SetRegIntValue("\\Software", "VoiceMode", 3);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << c.name;
        EXPECT_EQ(sys.GetRegIntValue("\\Software", "VoiceMode"), 3) << c.name;
    }
    // A link to a registry file is read through.
    std::filesystem::remove(file);
    dir.Write("elsewhere.ini", "[Software]\nVoiceMode=dword:00000004\n");
    // A link as such is no reason to refuse: here the target is a regular file, while in the table
    // it was a device.
    std::filesystem::create_symlink(dir.path() / "elsewhere.ini", file);
    EXPECT_EQ(sys.GetRegIntValue("\\Software", "VoiceMode"), 4);
}

TEST_F(Registry, ABatchWritesEachFileOnceWhenItCloses) {
    sys.SetRegIntValue(kKey, "Left", 1);
    const std::string before = IniText();
    {
        // Until the outermost batch is destroyed, writes are held in memory. The closing brace is
        // therefore what writes the files, and the checks of the disk have to stay on the right
        // side of it.
        registry::WriteBatch batch;
        sys.SetRegIntValue(kKey, "Left", 2);
        sys.SetRegIntValue(kKey, "Top", 3);
        {
            // Its end must not write anything: the file is compared with `before` only after this
            // inner scope has closed.
            registry::WriteBatch inner;  // joins the outer batch
            sys.SetRegString(kKey, "Path", "p");
        }
        // An application path goes to the other root, which makes the batch span two files;
        // neither may be on disk before the end.
        sys.SetRegAppPath("\\Software\\App", "/games/x");
        EXPECT_EQ(IniText(), before);  // nothing on disk yet
        EXPECT_FALSE(std::filesystem::exists(registry::FileOf(Root::LocalMachine)));
        EXPECT_EQ(sys.GetRegIntValue(kKey, "Left"), 2);  // reads see the batch
        EXPECT_EQ(sys.GetRegString(kKey, "Path"), "p");
    }
    EXPECT_NE(IniText(), before);
    // Top was set to 3, which is stored as eight hex digits.
    EXPECT_NE(IniText().find("dword:00000003"), std::string::npos) << IniText();
    EXPECT_NE(IniText(Root::LocalMachine).find("/games/x"), std::string::npos);
    // After the batch, writes go straight to disk again.
    sys.SetRegIntValue(kKey, "Top", 4);
    // Found without any batch closing in between, so this write went out at once.
    EXPECT_NE(IniText().find("dword:00000004"), std::string::npos);
}

TEST_F(Registry, FileReadsBackThroughQSettingsAndTheOtherWay) {
    // Files of earlier runs were written by QSettings; this writer's files
    // must read the same through it, and its files through this reader.
    struct Case {
        std::string key;
        std::string name;
        std::string value;  // UTF-8
    };
    const std::string so = sjis::FromUtf8("ソ");  // trail byte 0x5C
    const Case cases[] = {
        {"\\Software\\Studio\\Title", "Path", "/games/x=1;2,3 \"q\"\nline two\\end"},
        {"\\Software\\" + so + "\\Title", "a/b", "ゲーム"},
        {"\\Software\\Studio", "@", " spaced "},
        {"\\Software\\Studio", "", "the unnamed value"},
        {"\\Software\\日本語キー", "名前", "値=;\"\r\n"},
        {"\\Software\\General", "x%2F", ""},
    };
    for (const Case& c : cases) sys.SetRegString(c.key.c_str(), c.name.c_str(), sjis::FromUtf8(c.value).c_str());

    const QString file = QString::fromStdString(registry::FileOf(Root::CurrentUser).string());
    {
        QSettings ini(file, QSettings::IniFormat);
        // Fewer keys than rows would mean that two names had been stored as one.
        EXPECT_EQ(ini.allKeys().size(), static_cast<qsizetype>(std::size(cases)));
        for (const QString& key : ini.allKeys()) {
            const QString value = ini.value(key).toString();
            ASSERT_TRUE(value.startsWith("sz:")) << key.toStdString();
            // Rows are matched by value, because the keys appear here in their escaped form. The
            // values are all different, so each match is unambiguous.
            const auto match = std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) {
                return value == "sz:" + QString::fromStdString(c.value);
            });
            EXPECT_NE(match, std::end(cases)) << key.toStdString() << " = " << value.toStdString();
        }
        // QSettings rewrites the file with one more value; every value
        // still reads here.
        ini.setValue("Software/Studio/Added", "dword:00000007");
    }
    // QSettings saves when it is destroyed at the end of the block above, so its file is complete
    // only from here on.
    EXPECT_EQ(sys.GetRegIntValue("\\Software\\Studio", "Added"), 7);
    // Now the same values are read from the file as QSettings formatted it, which has to give the
    // original Shift_JIS bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(sys.GetRegString(c.key.c_str(), c.name.c_str()), sjis::FromUtf8(c.value)) << c.value;
    }
}

TEST_F(Registry, AFileReplacedByAnotherProgramIsReadAgain) {
    sys.SetRegIntValue(kKey, "Left", 1);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Left"), 1);
    // Another program puts its own file in place, as this one does.
    dir.Write("HKEY_CURRENT_USER.ini.new", "[Software]\nStudio\\Title\\Left=dword:00000002\n");
    // The rename swaps the file in one step, after this process has already read the old one.
    // Values remembered from then must not be used: 2 is expected, not 1.
    std::filesystem::rename(dir / "HKEY_CURRENT_USER.ini.new", registry::FileOf(Root::CurrentUser));
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Left"), 2);
    std::filesystem::remove(registry::FileOf(Root::CurrentUser));
    // A file that disappears is noticed as well, and the read returns to the default.
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Left"), 0);
}

TEST_F(Registry, StoringWhatIsThereLeavesTheFileAlone) {
    // Each write replaces the file and flushes the disk; starting and
    // closing the player mostly store the values already there.
    const auto identity = [this] {
        struct stat st {};
        EXPECT_EQ(::stat(registry::FileOf(Root::CurrentUser).c_str(), &st), 0);
        return std::make_pair(st.st_ino, st.st_size);
    };
    sys.SetRegIntValue(kKey, "Left", 5);
    sys.SetRegString(kKey, "Path", "/games/x");
    const auto before = identity();
    // The same values under names in another case are still the same values, and so are those
    // stored in a batch; the file must not be replaced by either.
    sys.SetRegIntValue(kKey, "left", 5);
    sys.SetRegString(kKey, "PATH", "/games/x");
    {
        registry::WriteBatch batch;
        sys.SetRegIntValue(kKey, "Left", 5);
        sys.SetRegString(kKey, "Path", "/games/x");
    }
    EXPECT_EQ(identity(), before);

    struct Change {
        const char* what;
        std::function<void()> write;
    };
    // The rows build on each other: Left goes from 5 to 6, then to the string "6" and at last to
    // the integer 7. Each row must differ from what the one before it left, or no write would
    // follow.
    const Change changes[] = {
        {"another value", [&] { sys.SetRegIntValue(kKey, "Left", 6); }},
        {"another type", [&] { sys.SetRegString(kKey, "Left", "6"); }},
        {"a new name", [&] { sys.SetRegIntValue(kKey, "Top", 6); }},
        {"in a batch",
         [&] {
             registry::WriteBatch batch;
             sys.SetRegIntValue(kKey, "Left", 7);
         }},
    };
    for (const Change& c : changes) {
        // Taken anew for each row, so that the comparison covers just one write.
        const auto old = identity();
        c.write();
        EXPECT_NE(identity(), old) << c.what;
    }
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Left"), 7);
    EXPECT_EQ(sys.GetRegIntValue(kKey, "Top"), 6);
}
