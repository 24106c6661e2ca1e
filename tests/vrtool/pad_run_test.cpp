// Each controller button in each place it means something, played on the
// demo through the real vrtool program and its virtual controller: the
// transcript must show what the player sees, in order.

#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A route and what its transcript must hold. The transcript is matched by line prefixes, so a case
// names only the lines that matter to it and leaves the others unchecked.
struct PadCase {
    const char* what;
    const char* input;
    // Other lines may stand between two entries. One line serves one entry only, so a prefix
    // listed twice needs two such lines.
    std::vector<std::string> inOrder;  // lines, each starting so, in this order
    std::vector<std::string> never;    // no line starts so
};

// These strings stand before kCases because its initializer copies them: within one file, such
// objects are constructed in the order they are declared.
const std::string kWelcome = "text ミオ|ようこそ";
const std::string kRen = "text レン|ぼくはレン";

// The expected lines follow the input action by action. In the wrapping case the first "highlight
// choice 1" comes before any press; then down gives 2, up 1, up again wraps to 4, B and Start add
// no line, and down wraps back to 1, which A takes.
const PadCase kCases[] = {
    {"in a message: A goes on, B and Start open the pop-up menu and close it, X switches auto-advance, Y opens "
     "the backlog and closes it, Back takes a screenshot",
     "pad a\npad b\npad b\npad start\npad start\npad a\npad x\npad x\npad y\npad dpup\npad a\npad y\npad back\n",
     {"pad connected Varnelo virtual pad", "highlight choice 1", kWelcome, "highlight item 表示(V)",
      "highlight item 表示(V)", kRen, "auto on", "auto off", "backlog open 2", "backlog at 1|ミオ",
      "wave female voice/mio01.wav", "backlog close", "screenshot "},
     {}},
    {"the right shoulder skips to the next choice",
     "pad a\npad rightshoulder\n",
     {kWelcome, "choices 1|丘の上へ（Hill）|町へ（Town）", "highlight choice 1"},
     {}},
    {"the left shoulder held skips, and stops at text never read",
     "pad a\npad leftshoulder down\nwait 500\npad leftshoulder up\npad a\n",
     {kWelcome, kRen, "skip stop unread", "text non|画面の下の帯"},
     {"choices 1"}},
    {"the choice window: the D-pad walks it, wrapping; B and Start do nothing there; A takes the highlighted",
     "pad dpdown\npad dpup\npad dpup\npad b\npad start\npad dpdown\npad a\n",
     {"highlight choice 1", "highlight choice 2", "highlight choice 1", "highlight choice 4", "highlight choice 1",
      kWelcome},
     {"highlight item"}},
    {"panel choices: all four directions walk them, A takes the highlighted",
     "pad a\npad rightshoulder\npad dpright\npad dpleft\npad dpdown\npad a\n",
     {"choices 1|丘の上へ（Hill）|町へ（Town）", "highlight choice 1", "highlight choice 2", "highlight choice 1",
      "highlight choice 2", "text レン|町に着いたよ"},
     {}},
    {"a message box: the D-pad walks its buttons, B is its Escape (no), A presses the highlighted (yes)",
     "pad a\npad start\npad dpup\npad dpup\npad a\npad dpright\npad b\npad a\n"
     "pad start\npad dpup\npad dpup\npad a\npad a\n",
     {kWelcome, "highlight item ツール(T)", "highlight item 終了(X)", "msgbox confirm|終了してよろしいですか？",
      "highlight button いいえ(N)", kRen, "msgbox confirm|終了してよろしいですか？", "end code 5"},
     {}},
    {"the save dialog: A arms the highlighted slot, the D-pad then walks the buttons; B disarms, then cancels",
     "pad a\npad start\npad dpdown\npad dpright\npad a\npad a\npad dpdown\npad b\npad dpdown\npad b\npad a\n",
     {"highlight item セーブ(S)", "highlight slot 1", "dialog save", "highlight button 決定",
      "highlight button キャンセル", "highlight slot 1", "highlight slot 2", kRen},
     {}},
    {"the stick: inside the dead zone nothing; held, it steps and repeats",
     "stick 30 -30\nstick 0 100\nwait 1000\nstick 0 0\npad a\n",
     {"highlight choice 1", "highlight choice 2", "highlight choice 3", "highlight choice 4", "highlight choice 1",
      "highlight choice 2", "highlight choice 3", "movie mov/op.avi"},
     {}},
};

}  // namespace

TEST(VrtoolRunPad, EachButtonDoesWhatTheMouseOrAKeyDoesWhereThePlayerIs) {
    for (const PadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so files left by one run do not reach the next.
        vrtest::TempDir work;
        const auto input = work.Write("input.txt", c.input);
        // The std::string around the folder macro is needed: two string literals cannot be joined
        // with +.
        const vrtest::ToolResult r =
            vrtest::Vrtool("run '" + std::string(VARNELO_DEMO_GAME_DIR) + "' --input '" + input.string() + "'", work);
        EXPECT_EQ(r.status, 0);
        // Checked besides the status, because vrtool can exit with 0 and still report on stderr an
        // action it could not carry out.
        EXPECT_EQ(r.err, "");
        std::istringstream lines(r.out);
        // Counts the entries matched so far, and so is also the index of the entry awaited.
        std::size_t next = 0;
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 tests only the start of the line. Taking the earliest match is
            // enough: if the entries occur in order at all, this finds them.
            if (next < c.inOrder.size() && line.rfind(c.inOrder[next], 0) == 0) ++next;
            // Runs for every line, also after the last expected entry has been matched, so the
            // loop must not stop early.
            for (const std::string& bad : c.never) EXPECT_NE(line.rfind(bad, 0), 0u) << line;
        }
        // When all entries matched, next equals the size and indexing with it would be out of
        // range.
        const std::string missing = next < c.inOrder.size() ? c.inOrder[next] : "";
        EXPECT_EQ(next, c.inOrder.size()) << "missing from here on: " << missing << "\n" << r.out;
    }
}

TEST(VrtoolRunPad, PadAndStickActionsAreChecked) {
    struct Bad {
        const char* input;
        const char* message;
    };
    // Each message is only the part that must occur in stderr, so the list of button names may go
    // on after it. 101 is the first value past the stick's range.
    const Bad cases[] = {
        {"pad z\n", "line 1: pad needs one of a, b, x, y, back, start"},
        {"pad\n", "line 1: pad needs one of"},
        {"pad a sideways\n", "line 1: pad takes down or up after the button"},
        {"stick 0 101\n", "line 1: stick needs X Y from -100 to 100"},
        {"stick 5\n", "line 1: stick needs X Y"},
    };
    for (const Bad& c : cases) {
        vrtest::TempDir work;
        const auto input = work.Write("input.txt", c.input);
        const vrtest::ToolResult r =
            vrtest::Vrtool("run '" + std::string(VARNELO_DEMO_GAME_DIR) + "' --input '" + input.string() + "'", work);
        EXPECT_NE(r.status, 0) << c.input;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.input << r.err;
        // An empty transcript shows that the input is checked before play begins; a started game
        // would already have printed lines.
        EXPECT_EQ(r.out, "") << c.input;
    }
}

// Without a pad action no controller is plugged in: the transcripts of
// the mouse routes stay as they were, without highlights.
TEST(VrtoolRunPad, NoControllerWithoutPadActions) {
    vrtest::TempDir work;
    const auto input = work.Write("input.txt", "choose 1\nclick\n");
    const vrtest::ToolResult r =
        vrtest::Vrtool("run '" + std::string(VARNELO_DEMO_GAME_DIR) + "' --input '" + input.string() + "'", work);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("pad connected"), std::string::npos);
    EXPECT_EQ(r.out.find("highlight"), std::string::npos);
    // The two absences above would also hold for an empty transcript. This line, reached by the
    // choice and the click, proves that the game was really played.
    EXPECT_NE(r.out.find(kRen), std::string::npos);
}
