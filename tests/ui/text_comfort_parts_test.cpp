// The pieces of the text comforts on their own: the reveal's cut of a
// message, the backlog's capacity and page, and the settings' key.

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/ui/backlog.h"
#include "engine/ui/backlog_page.h"
#include "engine/ui/text_comfort_settings.h"
#include "engine/ui/text_reveal.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

#include <string>

using namespace vr;
using namespace vr::ui;

namespace {

// Message lines are held in Shift_JIS, so the UTF-8 literals are converted before they are passed
// in or compared.
StringList Sjis(std::initializer_list<const char*> utf8) {
    StringList lines;
    for (const char* line : utf8) lines.push_back(sjis::FromUtf8(line));
    return lines;
}

}  // namespace

TEST(TextReveal, CutsTheTextLinesAtWholeCharactersAndKeepsTheSpeaker) {
    const StringList message = Sjis({"ミオ", "あいa", "bう"});
    struct Case {
        std::size_t chars;
        StringList expected;
    };
    // At 3 the first text line is used up exactly and no empty line follows it; 99 is past the end
    // and gives the whole message.
    const Case cases[] = {
        {0, Sjis({"ミオ"})},
        {1, Sjis({"ミオ", "あ"})},
        {3, Sjis({"ミオ", "あいa"})},
        {4, Sjis({"ミオ", "あいa", "b"})},
        {5, Sjis({"ミオ", "あいa", "bう"})},
        {99, Sjis({"ミオ", "あいa", "bう"})},
    };
    // The speaker's two characters are not counted: he is shown even at 0.
    EXPECT_EQ(RevealChars(message), 5u);
    for (const Case& c : cases) EXPECT_EQ(RevealedLines(message, c.chars), c.expected) << c.chars;
}

TEST(TextReveal, ShowsOneCharacterAtOnceThenOneEachInterval) {
    struct Case {
        std::uint32_t elapsed;
        std::int32_t msPerChar;
        std::size_t expected;
    };
    // The count is 1 + elapsed / msPerChar, held to the total of 12: 400 / 40 gives 11, while 4000
    // / 40 would give 101 and stops at 12.
    const Case cases[] = {
        {0, 40, 1}, {39, 40, 1}, {40, 40, 2}, {400, 40, 11}, {4000, 40, 12}, {0, 0, 12},  // instant: the whole message
    };
    for (const Case& c : cases) EXPECT_EQ(CharsAfter(c.elapsed, c.msPerChar, 12), c.expected) << c.elapsed;
}

TEST(Backlog, KeepsTheLastFiveHundredMessages) {
    Backlog log;
    // One more than fits: "0" is dropped, so index 0 is the oldest message kept, "1".
    for (int i = 0; i < 501; ++i) log.Add({std::to_string(i), {"line"}, "", 0});
    ASSERT_EQ(log.Size(), Backlog::kCapacity);
    EXPECT_EQ(log.At(0).Speaker, "1");
    EXPECT_EQ(log.At(499).Speaker, "500");
}

TEST(BacklogPage, PutsTheChosenMessageAtTheFootAndMarksOnlyVoicedOnes) {
    // Qt needs its application object before text can be drawn, even into an image.
    vrtest::App();
    Backlog log;
    // Forty stay under the capacity, so an entry's index equals its i and the even ones carry a
    // voice file.
    for (int i = 0; i < 40; ++i) {
        log.Add({sjis::FromUtf8("ミオ"),
                 {sjis::FromUtf8("せりふ " + std::to_string(i))},
                 i % 2 == 0 ? "/voices/" + std::to_string(i) + ".wav" : "",
                 3});
    }
    QImage screen(640, 480, QImage::Format_RGB32);
    screen.fill(qRgb(200, 200, 200));
    const BacklogPage page = DrawBacklogPage(screen, log, 20);
    // A page holds about ten two-line messages: 11..20 here, nothing newer.
    EXPECT_GT(page.Top, 5u);
    EXPECT_LE(page.Top, 20u);
    // Checked fatally because front() below needs at least one mark.
    ASSERT_FALSE(page.Marks.empty());
    for (const BacklogMark& mark : page.Marks) {
        EXPECT_EQ(mark.Entry % 2, 0u) << mark.Entry;
        EXPECT_GE(mark.Entry, page.Top);
        EXPECT_LE(mark.Entry, 20u);
    }
    // The newest message shown sits at the foot; the screen shows through dimmed.
    EXPECT_EQ(page.Marks.front().Entry, 20u);
    EXPECT_GT(page.Marks.front().Area.top(), 400);
    // A point near the top right corner: the screen's grey of 200 must come out darker but not
    // black.
    EXPECT_LT(qRed(page.Picture.pixel(630, 5)), 100);
    EXPECT_GT(qRed(page.Picture.pixel(630, 5)), 0);
}

TEST(TextComfortSettings, LiveInTheProjectsOwnKeyAndFallBackOnBadValues) {
    vrtest::TempDir registry;
    // Set before the first load, so the defaults below are read from an empty store.
    vrtest::ScopedEnv env("VARNELO_REGISTRY_DIR", registry.path().string());
    const TVrSystem system;
    const std::string game = "\\Software\\Test\\Game";
    EXPECT_EQ(LoadTextComfortSettings(system, game).TextSpeed, kTextSpeedInstant);
    EXPECT_EQ(LoadTextComfortSettings(system, game).AutoSpeed, kAutoSpeedNormal);

    // Both speeds differ from the defaults just checked, so falling back to those would not pass
    // for a successful load.
    SaveTextComfortSettings(system, game, {kTextSpeedSlow, kAutoSpeedFast, true});
    const TextComfortSettings back = LoadTextComfortSettings(system, game);
    EXPECT_EQ(back.TextSpeed, kTextSpeedSlow);
    EXPECT_EQ(back.AutoSpeed, kAutoSpeedFast);
    EXPECT_TRUE(back.SkipReadOnly);
    // The game's own key holds none of them.
    EXPECT_EQ(system.GetRegIntValue(game.c_str(), "TextSpeed"), 0);
    EXPECT_EQ(system.GetRegIntValue((game + "\\Varnelo").c_str(), "TextSpeed"), kTextSpeedSlow);

    // Written straight to the key, past the save function. Out-of-range values give the default,
    // not the nearest limit: 999999 loads as the normal speed.
    system.SetRegIntValue((game + "\\Varnelo").c_str(), "TextSpeed", -5);
    system.SetRegIntValue((game + "\\Varnelo").c_str(), "AutoSpeed", 999999);
    const TextComfortSettings bad = LoadTextComfortSettings(system, game);
    EXPECT_EQ(bad.TextSpeed, kTextSpeedInstant);
    EXPECT_EQ(bad.AutoSpeed, kAutoSpeedNormal);
}
