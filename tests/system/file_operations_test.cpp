/*
 * Runs the file functions of TVrSystem against real files in a temporary folder: finding, copying,
 * moving and creating folders. Paths go in as game text, with either slash, any letter case and
 * Shift_JIS or UTF-8 names, and the results are checked by listing and reading the disk. Copies
 * and moves answer with an error code, so EXPECT_FALSE on them means success, while finding and
 * creating folders answer true for success. The fixture installs a message box shower that
 * collects error texts, which lets a test tell a failure shown to the user from one that is only
 * returned.
 */
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/message_box.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vr;
namespace fs = std::filesystem;

namespace {

// Works on its own copy and sorts by byte value, so a dot comes before capitals and capitals
// before small letters. FindFiles results pass through here where several names are expected,
// because their order is not part of the test.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

using vrtest::SortedNames;

// Notes every error box.
class FileOperations : public ::testing::Test {
protected:
    void SetUp() override {
        // Texts arrive in Shift_JIS and are stored as UTF-8 to compare with plain literals. The
        // lambda holds `this`, so TearDown has to uninstall it before the fixture is destroyed.
        InstallMessageBoxShower([this](MessageKind kind, const std::string& text) {
            if (kind == MessageKind::Error) errors.push_back(sjis::ToUtf8(text));
            return false;
        });
    }
    void TearDown() override { InstallMessageBoxShower(nullptr); }
    // Joins as plain text and not with the path operator, so that backslashes, doubled or trailing
    // separators reach the function exactly as written. `rest` brings its own leading separator.
    std::string At(const std::string& rest) const { return dir.path().string() + rest; }

    vrtest::TempDir dir;
    TVrSystem sys;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(FileOperations, FindFilesListsFilesNotFolders) {
    dir.Write("DATA/a.dat", "a");
    dir.Write("DATA/.hidden", "h");
    dir.Write("DATA/B.TXT", "b");
    dir.Write("DATA/sub/c.dat", "c");
    // An entry that is there beforehand shows that matches are appended and the list is not
    // cleared.
    std::vector<std::string> names{"kept"};
    // The folder is found without regard to case; "*.*" takes names without a dot too.
    EXPECT_TRUE(sys.FindFiles(At("\\data\\*.*"), names));
    // Neither "sub" nor the file inside it is listed: folders are left out and the search does not
    // descend.
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{".hidden", "B.TXT", "a.dat", "kept"}));

    names.clear();
    EXPECT_TRUE(sys.FindFiles(At("/DATA/*.txt"), names));
    EXPECT_EQ(names, std::vector<std::string>{"B.TXT"});

    // A pattern without matches, a missing folder and an empty pattern all give false and leave
    // the list as it was.
    names = {"kept"};
    EXPECT_FALSE(sys.FindFiles(At("\\DATA\\*.wav"), names));
    EXPECT_FALSE(sys.FindFiles(At("\\SCN\\*.*"), names));
    EXPECT_FALSE(sys.FindFiles("", names));
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST_F(FileOperations, CopyTargetsTheSameFileHoweverTheFolderIsWritten) {
    const auto source = dir.Write("src/a.dat", "new").string();
    fs::create_directories(dir / "Game");
    // The first pass creates a.dat and the later ones must land on that same file, through a
    // trailing backslash or a folder name in another case. A second entry in the listing would
    // mean that the target was taken for a new name.
    for (const std::string& folder : {At("/Game"), At("/Game\\"), At("\\game")}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(sys.GLCopyFile(source.c_str(), folder.c_str(), nullptr, true));
        EXPECT_EQ(SortedNames(dir / "Game"), std::vector<std::string>{"a.dat"});
    }
}

// The spelling already on disk stays and only the content changes, so the folder does not end up
// with two files that the game would see as one.
TEST_F(FileOperations, CopyReplacesAFileThatDiffersOnlyInCase) {
    dir.Write("src/OPN.GCS", "new");
    dir.Write("Game/opn.gcs", "old");
    EXPECT_FALSE(sys.GLCopyFile(At("/src\\OPN.GCS").c_str(), At("/Game").c_str(), nullptr, true));
    EXPECT_EQ(SortedNames(dir / "Game"), std::vector<std::string>{"opn.gcs"});
    EXPECT_EQ(vrtest::ReadFile(dir / "Game/opn.gcs"), "new");
}

TEST_F(FileOperations, CopyKeepsTheBytesOfANewName) {
    // A Shift_JIS name from a disc ("表.dat", second byte 0x5C) keeps its bytes.
    const std::string sjisName = "\x95\x5C.dat";
    // 0x5C is also the backslash, so code that splits paths byte by byte would cut this name in
    // two and look for ".dat" in a folder that does not exist.
    dir.Write("src/" + sjisName, "x");
    fs::create_directories(dir / "Game");
    EXPECT_FALSE(sys.GLCopyFile((At("/src/") + sjisName).c_str(), At("/Game").c_str(), nullptr, true));
    EXPECT_EQ(SortedNames(dir / "Game"), std::vector<std::string>{sjisName});
    // A new name is taken as it stands.
    EXPECT_FALSE(sys.GLCopyFile((At("/src/") + sjisName).c_str(), At("/Game").c_str(), "Other.DAT", true));
    EXPECT_EQ(vrtest::ReadFile(dir / "Game/Other.DAT"), "x");
}

TEST_F(FileOperations, CopyFailuresNameTheReason) {
    const auto source = dir.Write("src/a.dat", "new").string();
    // Writing a file below "Game/a.dat" makes a.dat a folder, which blocks the copy of that name.
    dir.Write("Game/a.dat/x", "a folder where the file should go");
    EXPECT_EQ(sys.GLCopyFile(source.c_str(), At("/Game").c_str(), nullptr, true), std::errc::is_a_directory);
    EXPECT_EQ(sys.GLCopyFile(At("/src/none.dat").c_str(), At("/Game").c_str(), nullptr, true),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(sys.GLCopyFile(source.c_str(), At("/NoGame").c_str(), nullptr, true),
              std::errc::no_such_file_or_directory);
    // A failed copy is reported by its code alone; no error box is shown, unlike a failed
    // CreateDirectories.
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileOperations, CreateDirectoriesMakesEveryMissingLevel) {
    fs::create_directories(dir / "game");
    // "GAME" resolves to the existing "game", while "B" and "C" do not exist yet and are created
    // as spelled.
    EXPECT_TRUE(sys.CreateDirectories(At("\\GAME\\B\\C").c_str()));
    // The existing level is reused in its own spelling.
    EXPECT_EQ(SortedNames(dir.path()), std::vector<std::string>{"game"});
    EXPECT_TRUE(fs::is_directory(dir / "game/B/C"));
    // Levels that all exist count as success, also in another case and with a trailing slash, and
    // so does an empty path.
    EXPECT_TRUE(sys.CreateDirectories(At("/game/b/c/").c_str()));
    EXPECT_TRUE(sys.CreateDirectories(""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileOperations, CreateDirectoriesReportsALevelItCannotMake) {
    dir.Write("game/SCN", "a file in the way");
    EXPECT_FALSE(sys.CreateDirectories(At("/game/SCN/sub").c_str()));
    // The comparison is with the whole list, so exactly one box may appear for the failed path.
    EXPECT_EQ(errors, std::vector<std::string>{"フォルダを作成できませんでした。"});
}

// Patterns are game text: "?" is one character, "表" (whose second byte is
// the backslash byte) is no escape, and a second byte has no letter case;
// names on disk are read as Shift_JIS bytes or as UTF-8, whichever they are.
TEST_F(FileOperations, FindFilesMatchesShiftJisPatternsCharacterByCharacter) {
    const std::string sjisNames[] = {"表示.txt", "ア.txt"};
    const std::string utf8Names[] = {"ヂ.txt", "能力A.dat"};
    std::vector<std::string> onDisk;
    for (const std::string& name : sjisNames) onDisk.push_back(sjis::FromUtf8(name));
    for (const std::string& name : utf8Names) onDisk.push_back(name);
    for (const std::string& name : onDisk) dir.Write("DATA/" + name, "x");
    const struct {
        const char* pattern;             // UTF-8, asked for in Shift_JIS
        std::vector<std::string> found;  // UTF-8 readings
    } cases[] = {
        {"表*", {"表示.txt"}},        {"?.TXT", {"ア.txt", "ヂ.txt"}}, {"ア*", {"ア.txt"}},      {"ヂ.*", {"ヂ.txt"}},
        {"能力a.DAT", {"能力A.dat"}}, {"*示*", {"表示.txt"}},          {"??.txt", {"表示.txt"}}, {"[*", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<std::string> names;
        // The return value is not checked here since the "[*" row expects no match; the list alone
        // decides.
        sys.FindFiles(At("\\DATA\\" + sjis::FromUtf8(c.pattern)), names);
        std::vector<std::string> readings;
        for (const std::string& name : names) {
            // Names come back as the bytes on disk. One whose Shift_JIS reading is in sjisNames
            // was stored that way and is converted; the others are UTF-8 already and would be
            // garbled by a conversion.
            const bool raw =
                std::find(std::begin(sjisNames), std::end(sjisNames), sjis::ToUtf8(name)) != std::end(sjisNames);
            readings.push_back(raw ? sjis::ToUtf8(name) : name);
        }
        EXPECT_EQ(Sorted(readings), Sorted(c.found));
    }
}

TEST_F(FileOperations, CopyFilesCopiesEachAndGivesTheFirstFailure) {
    dir.Write("src/a.dat", "a");
    dir.Write("src/b.dat", "b");
    dir.Write("dst/keep", "");
    // The missing file stands in the middle to show that the copying goes on after a failure:
    // b.dat still arrives, and the returned code is that of the missing file.
    const std::vector<std::string> sources = {At("/src\\A.DAT"), At("/src\\missing.dat"), At("/src\\b.dat")};
    EXPECT_EQ(sys.GLCopyFiles(sources, At("/DST").c_str(), nullptr, true), std::errc::no_such_file_or_directory);
    // The copy is named as the caller spelled the source, "A.DAT", and not as the file is spelled
    // on disk.
    EXPECT_EQ(vrtest::ReadFile(dir / "dst/A.DAT"), "a");
    EXPECT_EQ(vrtest::ReadFile(dir / "dst/b.dat"), "b");
    // One new name for all: each copy replaces the one before.
    EXPECT_FALSE(sys.GLCopyFiles({At("/src/a.dat"), At("/src/b.dat")}, At("/dst").c_str(), "one.dat", true));
    EXPECT_EQ(vrtest::ReadFile(dir / "dst/one.dat"), "b");
}

// Unlike a copy, a move onto an existing name is refused, also when the name differs only in case.
// Both files must then be unchanged, with the source still in its place.
TEST_F(FileOperations, MoveFileNeverReplacesATarget) {
    struct Case {
        const char* name;
        const char* existing;  // a file already in the destination, or none
        const char* newName;
        std::errc error;    // std::errc{} = moved
        const char* moved;  // where the file is afterwards
    };
    const Case cases[] = {
        {"under its own name", nullptr, nullptr, std::errc{}, "dst/a.dat"},
        {"under a new name", nullptr, "b.dat", std::errc{}, "dst/b.dat"},
        {"onto a file of its name", "dst/a.dat", nullptr, std::errc::file_exists, "src/a.dat"},
        {"onto its name in another case", "dst/A.DAT", nullptr, std::errc::file_exists, "src/a.dat"},
        {"onto the new name", "dst/b.dat", "b.dat", std::errc::file_exists, "src/a.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from fresh folders, as the row before may have moved the source or left
        // a file in the destination.
        fs::remove_all(dir / "src");
        fs::remove_all(dir / "dst");
        dir.Write("src/a.dat", "moving");
        fs::create_directories(dir / "dst");
        if (c.existing) dir.Write(c.existing, "there before");
        // std::errc{} has the value 0 and compares equal to a code that holds no error, so one
        // comparison serves both outcomes.
        EXPECT_EQ(sys.GLMoveFile(At("/src\\a.dat").c_str(), At("/dst").c_str(), c.newName), c.error);
        EXPECT_EQ(vrtest::ReadFile(dir / c.moved), "moving");
        if (c.existing) {
            EXPECT_EQ(vrtest::ReadFile(dir / c.existing), "there before");
        }
        if (c.error == std::errc{}) {
            EXPECT_FALSE(fs::exists(dir / "src/a.dat"));
        }
    }
    EXPECT_EQ(sys.GLMoveFile(At("/src/none").c_str(), At("/dst").c_str(), nullptr),
              std::errc::no_such_file_or_directory);
    // The last row of the table was refused, so src/a.dat still exists and the error can only come
    // from the missing destination. A row added after it that succeeds would change that.
    EXPECT_EQ(sys.GLMoveFile(At("/src/a.dat").c_str(), At("/none").c_str(), nullptr),
              std::errc::no_such_file_or_directory);
}

// /dev/shm is another file system than the temporary folder on most
// machines: the move becomes a copy and a removal.
TEST_F(FileOperations, MoveFileAcrossFileSystems) {
    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no /dev/shm";
    // TempDir would choose the system's temporary folder, so the other file system needs its own
    // mkdtemp, which fills in the X's of this array.
    char pattern[] = "/dev/shm/vr-move-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path other = pattern;
    dir.Write("src/a.dat", "far");
    const std::error_code error = sys.GLMoveFile(At("/src/a.dat").c_str(), other.c_str(), nullptr);
    const std::string moved = vrtest::ReadFile(other / "a.dat");
    // Nothing removes this folder automatically, so it is cleared as soon as the moved content has
    // been read.
    fs::remove_all(other);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(moved, "far");
    EXPECT_FALSE(fs::exists(dir / "src/a.dat"));
}

TEST_F(FileOperations, MoveFilesMovesEachAndGivesTheFirstFailure) {
    dir.Write("src/a.dat", "a");
    dir.Write("src/b.dat", "b");
    dir.Write("dst/b.dat", "old b");
    // a.dat moves and b.dat is refused, so the batch is not undone: afterwards the destination
    // holds both names, its own old b.dat among them, and the source keeps its b.dat.
    EXPECT_EQ(sys.GLMoveFiles({At("/src/a.dat"), At("/src/b.dat")}, At("/dst").c_str(), nullptr),
              std::errc::file_exists);
    EXPECT_EQ(SortedNames(dir / "dst"), (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(vrtest::ReadFile(dir / "dst/b.dat"), "old b");
    EXPECT_EQ(SortedNames(dir / "src"), std::vector<std::string>{"b.dat"});
}
