/*
 * Checks file helpers that put content in a temporary file first and replace the target only once
 * it is complete. Tests work in a TempDir of their own, and many count a folder's entries
 * afterwards to show that no temporary stayed behind. CopyFileAtomically returns a
 * std::error_code, which is false on success, so EXPECT_FALSE there expects a good copy, while
 * WriteFileAtomically returns true for success. The scratch-name test ties the names AtomicFile
 * makes to IsScratchName, which recognises them.
 */
#include "common/platform/atomic_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace vr;
namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesOnlyOnCommitAndLeavesNoTemporary) {
    vrtest::TempDir dir;
    auto target = dir.Write("save.dat", "old");
    {
        // Create makes the temporary file and the writing goes to TempPath, not to target. Without
        // a commit, the end of this block has to delete it, as the final count of 1 shows.
        AtomicFile file(target);
        ASSERT_TRUE(file.Create());
        std::FILE* f = std::fopen(file.TempPath().c_str(), "wb");
        std::fputs("half", f);
        std::fclose(f);
        // Abandoned without commit, as an interrupted save would be.
    }
    EXPECT_EQ(vrtest::ReadFile(target), "old");
    EXPECT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(vrtest::ReadFile(target), "new");
    // A default directory_iterator marks the end, so this counts the entries: save.dat alone,
    // after one abandoned and one finished write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FailsInMissingFolder) {
    vrtest::TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir / "no/such/file", "x"));
}

TEST(CreateUniqueFile, NeverReusesAnExistingName) {
    vrtest::TempDir dir;
    dir.Write("opn.bi_", "someone else's");
    auto first = CreateUniqueFile(dir / "opn.bi_");
    // The first file is already on disk when this runs, so the number goes on to ~2. It is put
    // before the extension, which stays .bi_.
    auto second = CreateUniqueFile(dir / "opn.bi_");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, dir / "opn~1.bi_");
    EXPECT_EQ(*second, dir / "opn~2.bi_");
    EXPECT_EQ(vrtest::ReadFile(dir / "opn.bi_"), "someone else's");
    // A missing folder gives an empty result instead of further numbers to try.
    EXPECT_FALSE(CreateUniqueFile(dir / "missing/x.bi_"));
}

namespace {

std::size_t EntryCount(const fs::path& folder) {
    // directory_iterator leaves out only "." and "..", so a scratch file, whose name starts with a
    // dot, is counted too.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(CopyFileAtomically, ReplacesOrKeepsTheTarget) {
    struct Case {
        const char* name;
        bool targetExists;
        bool overwrite;
        std::errc error;  // std::errc{} = copied
        const char* expected;
    };
    const Case cases[] = {
        {"new file", false, true, std::errc{}, "new"},
        {"overwrite", true, true, std::errc{}, "new"},
        {"kept without overwrite", true, false, std::errc::file_exists, "old"},
        {"new file without overwrite", false, false, std::errc{}, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vrtest::TempDir dir;
        auto source = dir.Write("src/a.dat", "new");
        fs::create_directories(dir / "dst");
        if (c.targetExists) dir.Write("dst/a.dat", "old");
        const std::error_code ec = CopyFileAtomically(source, dir / "dst/a.dat", c.overwrite);
        if (c.error == std::errc{}) EXPECT_FALSE(ec) << ec.message();
        else EXPECT_EQ(ec, c.error);
        EXPECT_EQ(vrtest::ReadFile(dir / "dst/a.dat"), c.expected);
        EXPECT_EQ(EntryCount(dir / "dst"), 1u) << "a temporary file was left behind";
    }
}

TEST(CopyFileAtomically, TargetThatIsAFolderFailsWithTheSystemsReason) {
    // Taken for a failure that holds for root too: rename(2) will not put
    // a file where a folder stands.
    vrtest::TempDir dir;
    auto source = dir.Write("a.dat", "new");
    // The file inside makes the target a folder that isn't empty; it must survive, and the
    // temporary must be gone after the failed rename.
    dir.Write("dst/a.dat/inside", "kept");
    const std::error_code ec = CopyFileAtomically(source, dir / "dst/a.dat", true);
    EXPECT_EQ(ec, std::errc::is_a_directory);
    EXPECT_FALSE(ec.message().empty());
    EXPECT_EQ(vrtest::ReadFile(dir / "dst/a.dat/inside"), "kept");
    EXPECT_EQ(EntryCount(dir / "dst"), 1u);
}

TEST(CopyFileAtomically, ReadOnlySourceGivesAReplaceableCopy) {
    vrtest::TempDir dir;
    auto source = dir.Write("a.dat", "from a disc");
    // The copy must not take over this read-only mode: the second copy below would then meet a
    // read-only target, which is refused, as ReadOnlyTargetIsKept shows.
    fs::permissions(source, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directories(dir / "dst");
    ASSERT_FALSE(CopyFileAtomically(source, dir / "dst/a.dat", true));
    EXPECT_NE(fs::status(dir / "dst/a.dat").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_FALSE(CopyFileAtomically(source, dir / "dst/a.dat", true));
}

TEST(CopyFileAtomically, ReadOnlyTargetIsKept) {
    // Root may write any file, so there is nothing to refuse it.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    vrtest::TempDir dir;
    auto source = dir.Write("a.dat", "new");
    auto target = dir.Write("dst/a.dat", "old");
    // rename(2) asks for write permission on the folder, not on the file it replaces, so the
    // refusal has to come from CopyFileAtomically itself.
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_EQ(CopyFileAtomically(source, target, true), std::errc::permission_denied);
    EXPECT_EQ(vrtest::ReadFile(target), "old");
}

TEST(CopyFileAtomically, MissingSourceOrFolder) {
    vrtest::TempDir dir;
    auto source = dir.Write("a.dat", "new");
    EXPECT_EQ(CopyFileAtomically(dir / "none.dat", dir / "b.dat", true), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(dir / "b.dat"));
    EXPECT_TRUE(CopyFileAtomically(source, dir / "no/such/b.dat", true));
}

TEST(CopyFileAtomically, FifoSourceFailsAtOnceWithoutReadingIt) {
    vrtest::TempDir dir;
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Without a writer, a blocking open would never return.
    EXPECT_EQ(CopyFileAtomically(fifo, dir / "copy", true), std::errc::not_supported);
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

TEST(ScratchNames, OnlyTheTaggedFormCounts) {
    struct Case {
        const char* name;
        bool scratch;
    };
    // A scratch name is a dot, a name, a dot, the tag and six letters or digits, as in
    // ".a.wendrup-000000"; each refused case breaks one of these parts.
    const Case cases[] = {
        {".f055.dat.wendrup-aB3xY9", true},  {".a.wendrup-000000", true},
        {".f055.dat.wendrup-aB3xY", false},   // five random characters
        {"f055.dat.wendrup-aB3xY9", false},   // no leading dot
        {"..wendrup-aB3xY9", false},          // no name between the dots
        {".f055.dat.aB3xY9", false},          // another program's form
        {".f055.dat.wendrup-aB3x.9", false},  // not a random part
        {".f055.dat.other-aB3xY9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsScratchName(c.name, "wendrup-"), c.scratch);
    }
    // This name would fit the form with nothing as its tag, so an empty tag has to match nothing,
    // or other programs' files would count.
    EXPECT_FALSE(IsScratchName(".f055.dat.aB3xY9", ""));

    // The form AtomicFile makes is the form recognised.
    vrtest::TempDir dir;
    AtomicFile file(dir / "f055.dat", "wendrup-");
    ASSERT_TRUE(file.Create());
    EXPECT_TRUE(IsScratchName(file.TempPath().filename().native(), "wendrup-")) << file.TempPath();
}

// An update read from a disc: the source is on another file system, where
// the kernel's range copy may refuse to go.
TEST(CopyFileAtomically, CopiesFromAnotherFileSystem) {
    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) GTEST_SKIP() << "no /dev/shm";
    // mkdtemp writes the chosen name over the X's, so this has to be an array and not a pointer to
    // a literal.
    char pattern[] = "/dev/shm/vr-copy-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path other = pattern;
    vrtest::TempDir dir;
    // The 7 bytes past 300 KiB make the length odd, so the last piece can't fill a buffer of even
    // size.
    const std::string bytes(300 * 1024 + 7, 'x');  // more than one buffer of the fallback
    {
        std::FILE* f = std::fopen((other / "a.dat").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const std::error_code error = CopyFileAtomically(other / "a.dat", dir / "a.dat", true);
    fs::remove_all(other);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(vrtest::ReadFile(dir / "a.dat"), bytes);
}
