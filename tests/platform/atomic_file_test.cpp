#include "common/platform/atomic_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace vr;
namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesOnlyOnCommitAndLeavesNoTemporary) {
    vrtest::TempDir dir;
    auto target = dir.Write("save.dat", "old");
    {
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
    auto second = CreateUniqueFile(dir / "opn.bi_");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, dir / "opn~1.bi_");
    EXPECT_EQ(*second, dir / "opn~2.bi_");
    EXPECT_EQ(vrtest::ReadFile(dir / "opn.bi_"), "someone else's");
    EXPECT_FALSE(CreateUniqueFile(dir / "missing/x.bi_"));
}
