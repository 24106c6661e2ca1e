// The read marks: kept in a text file of the game's data folder, written
// whole and only when something was added.

#include "engine/persist/read_marks.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using vr::persist::ReadMarks;

TEST(ReadMarks, SurviveASaveAndALoad) {
    vrtest::TempDir dir;
    // The "game" folder does not exist yet, so Save has to create it.
    const auto file = dir / "game/read-marks.txt";
    ReadMarks marks;
    ASSERT_TRUE(marks.Load(file));  // none yet: an empty set
    EXPECT_FALSE(marks.Marked("opn.txt", 12));
    EXPECT_TRUE(marks.Mark("opn.txt", 12));
    // Mark returns true only for a new mark, so the repeat gives false.
    EXPECT_FALSE(marks.Mark("opn.txt", 12));
    EXPECT_TRUE(marks.Mark("day.txt", 3));
    ASSERT_TRUE(marks.Save());
    // Written in order of name, not of marking: "day.txt" was added last but comes first.
    EXPECT_EQ(vrtest::ReadFile(file), "day.txt\t3\nopn.txt\t12\n");

    ReadMarks again;
    ASSERT_TRUE(again.Load(file));
    EXPECT_TRUE(again.Marked("opn.txt", 12));
    EXPECT_TRUE(again.Marked("day.txt", 3));
    EXPECT_FALSE(again.Marked("day.txt", 12));
    // Marks that come from the file do not count as additions.
    EXPECT_FALSE(again.Changed());
}

TEST(ReadMarks, PassOverLinesThatAreNotMarksAndNamesThatCannotBeWritten) {
    vrtest::TempDir dir;
    // The four bad lines have no tab, no name, no number and a negative number. The good line
    // after them must still be read.
    const auto file = dir.Write("read-marks.txt", "opn.txt\t7\nbroken\n\t9\nopn.txt\tx\nopn.txt\t-1\nday.txt\t5\n");
    ReadMarks marks;
    ASSERT_TRUE(marks.Load(file));
    EXPECT_TRUE(marks.Marked("opn.txt", 7));
    EXPECT_TRUE(marks.Marked("day.txt", 5));
    EXPECT_FALSE(marks.Marked("opn.txt", -1));
    // A name that would break the file's lines is not kept.
    EXPECT_FALSE(marks.Mark("a\tb", 1));
    EXPECT_FALSE(marks.Mark("a\nb", 1));
    EXPECT_FALSE(marks.Changed());
}

TEST(ReadMarks, AreNotWrittenWhenNothingWasAdded) {
    vrtest::TempDir dir;
    const auto file = dir.Write("read-marks.txt", "opn.txt\t7\n");
    // An old time stamp serves as a marker, since any rewrite would replace it.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type{});
    ReadMarks marks;
    ASSERT_TRUE(marks.Load(file));
    marks.Mark("opn.txt", 7);
    ASSERT_TRUE(marks.Save());
    EXPECT_EQ(std::filesystem::last_write_time(file), std::filesystem::file_time_type{});
}

TEST(ReadMarks, AFolderThatCannotBeWrittenFailsTheSaveAndKeepsTheMarks) {
    vrtest::TempDir dir;
    // A plain file in the folder's place makes creating the folder fail whatever the user's
    // rights.
    const auto blocker = dir.Write("game", "a file where the folder should be");
    ReadMarks marks;
    ASSERT_TRUE(marks.Load(blocker / "read-marks.txt"));
    marks.Mark("opn.txt", 1);
    EXPECT_FALSE(marks.Save());
    // Still marked as changed, so a later Save tries again.
    EXPECT_TRUE(marks.Changed());
}
