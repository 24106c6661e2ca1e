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
    debuglog::WriteSjis("エラータグ名！！ ", sjis::FromUtf8("ミオ"), "!");
    const auto file = debuglog::FilePath();
    debuglog::Close();
    debuglog::Write("after");
    EXPECT_EQ(vrtest::ReadFile(file), "行番号 3\nエラータグ名！！ ミオ!\n");
}
