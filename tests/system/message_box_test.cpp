/*
 * Checks what reaches the user when TVrSystem reports something: the kind of box, its text and the
 * answer that comes back. A function installed for the whole process takes the place of the window
 * and records each box; with none installed the text goes to standard error. Messages travel as
 * Shift_JIS and are compared as UTF-8. Overlong lines are shortened in the box, and the full text
 * then goes to the debug log.
 */
#include "common/platform/sjis.h"
#include "common/platform/string_resources.h"
#include "common/system/TVrSystem.h"
#include "common/system/debug_log.h"
#include "common/system/message_box.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vr;

namespace {

struct Shown {
    MessageKind kind;
    std::string utf8;
};

// Records every box and answers with `answer`; restores the fallback after.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMessageBoxShower([this](MessageKind kind, const std::string& text) {
            shown.push_back({kind, sjis::ToUtf8(text)});
            // Read when the box is shown, so a test can change the reply between two calls.
            return answer;
        });
    }
    // The function holds a pointer to this fixture and must not stay installed after it.
    void TearDown() override { InstallMessageBoxShower(nullptr); }

    std::vector<Shown> shown;
    bool answer = true;
    TVrSystem sys;
};

// The texts expected for entries 2 and 1 of the string table, in UTF-8 here, while
// LoadStringResource returns Shift_JIS.
const char* kQuit = "終了してよろしいですか？";
const char* kColours =
    "このゲームは、16ビット以上で美しく表示されるように最適化されています。\n"
    "現在の画面の設定では、一部色落ちするかもしれません。";

}  // namespace

TEST_F(MessageBoxes, EachOperationShowsItsKind) {
    const std::string text = sjis::FromUtf8("該当するスクリプト・タグがありません。");
    sys.ShowErrorMsg(text.c_str());
    sys.ShowInfoMsg("info");
    sys.ShowWarningMsg("warn");
    EXPECT_TRUE(sys.ShowConfirmMsg("yes?"));
    answer = false;
    EXPECT_FALSE(sys.ShowConfirmMsg("no?"));
    // Null still shows a box, with an empty text, and so counts as the sixth.
    sys.ShowErrorMsg(nullptr);
    // ASSERT ends the test on a wrong count, because the indexing below could otherwise run past
    // the end.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].utf8, "該当するスクリプト・タグがありません。");
    EXPECT_EQ(shown[1].kind, MessageKind::Information);
    EXPECT_EQ(shown[2].kind, MessageKind::Warning);
    EXPECT_EQ(shown[3].kind, MessageKind::Confirmation);
    EXPECT_EQ(shown[4].utf8, "no?");
    EXPECT_EQ(shown[5].utf8, "");
}

TEST_F(MessageBoxes, StringTableForms) {
    answer = false;
    EXPECT_FALSE(sys.ShowConfirmMsgByRsrc(2));
    answer = true;
    EXPECT_TRUE(sys.ShowConfirmMsgByRsrc(2));
    sys.ShowWarningMsgByRsrc(1);
    sys.ShowErroMsgByRsrc(999);  // not in the table: an empty error box
    sys.ShowInfoMsgByRsrc(0);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(shown[0].utf8, kQuit);
    EXPECT_EQ(shown[2].kind, MessageKind::Warning);
    EXPECT_EQ(shown[2].utf8, kColours);
    EXPECT_EQ(shown[3].kind, MessageKind::Error);
    EXPECT_EQ(shown[3].utf8, "");
    EXPECT_EQ(shown[4].kind, MessageKind::Information);
    EXPECT_EQ(shown[4].utf8, "");
}

TEST(StringResources, TextsAreShiftJisAndCutToTheBuffer) {
    EXPECT_EQ(LoadStringResource(2), sjis::FromUtf8(kQuit));
    EXPECT_EQ(LoadStringResource(1), sjis::FromUtf8(kColours));
    EXPECT_EQ(LoadStringResource(3), "");
    // "終了して…" is all double-byte: a buffer of 6 holds two characters and
    // the terminator; a buffer of 5 no more (half a character is dropped).
    EXPECT_EQ(LoadStringResource(2, 6), sjis::FromUtf8("終了"));
    EXPECT_EQ(LoadStringResource(2, 5), sjis::FromUtf8("終了"));
    // A buffer of 1 has room for the terminator alone and a buffer of 0 for nothing, so both give
    // an empty string.
    EXPECT_EQ(LoadStringResource(2, 1), "");
    EXPECT_EQ(LoadStringResource(2, 0), "");
    // A buffer of 260 holds 259 bytes and the terminator. This text needs no more than that and
    // comes back whole.
    EXPECT_EQ(LoadStringResource(1, 260).size(), LoadStringResource(1).size());
    EXPECT_LE(LoadStringResource(1).size(), 259u);
}

TEST(MessageBoxFallback, WithoutAWindowTheTextGoesToStandardErrorAndConfirmationIsNo) {
    // This test has no fixture, so it makes sure by itself that no function is installed.
    InstallMessageBoxShower(nullptr);
    TVrSystem sys;
    ::testing::internal::CaptureStderr();
    const bool yes = sys.ShowConfirmMsgByRsrc(2);
    sys.ShowErrorMsg(sjis::FromUtf8("失敗").c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(yes);
    // Each line starts with its kind and is UTF-8, although the error text was passed as
    // Shift_JIS.
    EXPECT_EQ(err, std::string("確認: ") + kQuit + "\nエラー: 失敗\n");
}

TEST_F(MessageBoxes, LongLinesAreCutAndLoggedWhole) {
    auto repeat = [](const std::string& unit, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += unit;
        return out;
    };
    const std::string token = repeat("x", 1000000);
    struct Case {
        const char* what;
        std::string utf8;
        std::string expected;
    };
    // The limit is 200 characters for each line, not bytes and not the whole text. The Japanese
    // prefix of the token case has 8 characters, which leaves 192 for the x before the ellipsis.
    // The ellipsis comes on top of the 200.
    const Case cases[] = {
        {"short lines stay", kColours, kColours},
        {"exactly 200 characters", repeat("あ", 200), repeat("あ", 200)},
        {"one-byte token", "不正なトークン：" + token, "不正なトークン：" + repeat("x", 192) + "…"},
        {"two-byte characters", repeat("あ", 250), repeat("あ", 200) + "…"},
        {"only the long line is cut", "一行目\n" + token + "\n三行目", "一行目\n" + repeat("x", 200) + "…\n三行目"},
    };
    for (const Case& c : cases) {
        // A folder for each case keeps the log of one case from satisfying the check of another.
        vrtest::TempDir dir;
        debuglog::Start("t", dir.path());
        shown.clear();
        sys.ShowErrorMsg(sjis::FromUtf8(c.utf8).c_str());
        const auto log = debuglog::FilePath();
        debuglog::Close();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        // EXPECT_TRUE with a byte count keeps a text of a million characters out of the output
        // when the check fails.
        EXPECT_TRUE(shown[0].utf8 == c.expected) << c.what << ": " << shown[0].utf8.size() << " bytes shown";
        // The log must hold the full text exactly when the box did not: a text shown whole must be
        // absent from it.
        const bool cut = c.expected != c.utf8;
        EXPECT_EQ(vrtest::ReadFile(log).find(c.utf8) != std::string::npos, cut) << c.what;
    }
}
