/*
 * Follows the debug log from Start through OpenFile to Close and compares the file with the lines
 * written in each state. The log is state shared by the whole process, so each test closes it
 * before it ends. The path is asked for while the log is open, and the file is read after Close.
 */
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace vr;

TEST(DebugLog, WritesUtf8LinesOnlyWhileOn) {
    vrtest::TempDir dir;
    debuglog::Write("before");
    EXPECT_FALSE(debuglog::On());
    debuglog::Start("Varnelo", dir.path());
    EXPECT_TRUE(debuglog::On());
    EXPECT_EQ(debuglog::FilePath(), dir / "Varnelo デバッグ出力.TXT");
    debuglog::Write("行番号 3");
    // Only the middle argument is Shift_JIS. The text around it is UTF-8, and the whole line must
    // arrive in the file as UTF-8.
    debuglog::WriteSjis("エラータグ名！！ ", sjis::FromUtf8("ミオ"), "!");
    const auto file = debuglog::FilePath();
    debuglog::Close();
    debuglog::Write("after");
    EXPECT_EQ(vrtest::ReadFile(file), "行番号 3\nエラータグ名！！ ミオ!\n");
}

TEST(DebugLog, LinesBeforeTheFolderIsKnownGoFirstIntoTheFile) {
    vrtest::TempDir dir;
    debuglog::Start("Varnelo");
    debuglog::Write("early");
    EXPECT_TRUE(debuglog::FilePath().empty());
    // Neither "made" nor "here" exists yet, so OpenFile has to create both.
    ASSERT_TRUE(debuglog::OpenFile(dir / "made" / "here"));
    debuglog::Write("late");
    const auto file = debuglog::FilePath();
    debuglog::Close();
    EXPECT_EQ(file, dir / "made" / "here" / "Varnelo デバッグ出力.TXT");
    EXPECT_EQ(vrtest::ReadFile(file), "early\nlate\n");

    // A folder that cannot be made: the log stays on standard error only.
    dir.Write("blocker", "a file, not a folder");
    debuglog::Start("Varnelo");
    debuglog::Write("early");
    EXPECT_FALSE(debuglog::OpenFile(dir / "blocker" / "sub"));
    EXPECT_TRUE(debuglog::On());
    EXPECT_TRUE(debuglog::FilePath().empty());
    debuglog::Write("late");
    debuglog::Close();
    EXPECT_FALSE(std::filesystem::exists(dir / "blocker" / "sub"));
}
