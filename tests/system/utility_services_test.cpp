// The component's pure services: hot keys, dates, the user's name.

#include "common/platform/clock.h"
#include "common/system/TVrSystem.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <ctime>
#include <pwd.h>
#include <string>
#include <unistd.h>

using namespace vr;

// A hot key word has the key in its low byte and the modifiers in its high byte: Shift 1, Ctrl 2,
// Alt 4. So Ctrl+Alt+F is 2 + 4 = 6 above 0x46, which makes 0x646, and all three modifiers give
// 0x746. A combination that is refused gives 0.
TEST(HotKeys, ShortCutToWordTakesOnlyTwoModifiersOrMore) {
    constexpr std::uint16_t kF = 0x46;
    struct Case {
        const char* name;
        std::uint16_t shortcut;
        std::uint16_t hotKey;
    };
    const Case cases[] = {
        {"Ctrl+Alt+F", kShortCutCtrl | kShortCutAlt | kF, 0x646},
        {"Shift+Ctrl+F", kShortCutShift | kShortCutCtrl | kF, 0x346},
        {"Shift+Ctrl+Alt+F", kShortCutShift | kShortCutCtrl | kShortCutAlt | kF, 0x746},
        {"Ctrl+F", kShortCutCtrl | kF, 0},
        {"F alone", kF, 0},
        {"Ctrl+Alt without a key", kShortCutCtrl | kShortCutAlt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TVrSystem::ShortCutToWord(c.shortcut), c.hotKey);
        // Every hot key the shell takes comes back as the shortcut it was.
        if (c.hotKey != 0) {
            EXPECT_EQ(TVrSystem::WordToShortCut(c.hotKey), c.shortcut);
        }
    }
    // The inverse alone takes any modifier, also one.
    EXPECT_EQ(TVrSystem::WordToShortCut(0x146), kShortCutShift | kF);
    EXPECT_EQ(TVrSystem::WordToShortCut(0), 0);
}

TEST(Dates, LeapYearsAndMonthLengths) {
    struct Case {
        std::int32_t year;
        bool leap;
    };
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 and 0 divide by 400 and are.
    for (const Case& c : {Case{2024, true}, Case{2023, false}, Case{1900, false}, Case{2000, true}, Case{0, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(TVrSystem::IsThisLeapYear(c.year), c.leap);
    }
    EXPECT_EQ(TVrSystem::GetLastDay(2024, 2), 29);
    EXPECT_EQ(TVrSystem::GetLastDay(2023, 2), 28);
    EXPECT_EQ(TVrSystem::GetLastDay(2023, 1), 31);
    EXPECT_EQ(TVrSystem::GetLastDay(2023, 4), 30);
    EXPECT_EQ(TVrSystem::GetLastDay(2023, 12), 31);
    // The year is taken as a 16-bit word: 67536 is 2000, a leap year.
    EXPECT_EQ(TVrSystem::GetLastDay(67536, 2), 29);
    // Months outside 1 to 12 have no last day and give 0; the month is not wrapped into another
    // year.
    EXPECT_EQ(TVrSystem::GetLastDay(2023, 0), 0);
    EXPECT_EQ(TVrSystem::GetLastDay(2023, 13), 0);
}

TEST(Dates, LocalDateStringIsTheWallClocksDayInTheLocalZone) {
    // 2001-02-03 23:30 UTC: already the 4th in Tokyo.
    ManualTickClock clock(0, 981243000);
    // The installed clock lives on this test's stack, so it has to be taken out again before the
    // test returns.
    InstallClock(&clock);
    // Eight digits and the terminator.
    char buffer[9];
    std::string utc, tokyo;
    {
        // The variable alone is not enough: tzset makes the C library take up the new zone. The
        // same holds after the blocks, when the old value is back.
        vrtest::ScopedEnv zone("TZ", "UTC");
        ::tzset();
        EXPECT_EQ(TVrSystem().GetLocalDateString(buffer, sizeof buffer), 8);
        // Copied out, because the next call writes into the same buffer.
        utc = buffer;
    }
    {
        // In a POSIX zone string the sign is reversed: "-9" lies nine hours ahead of UTC, so 23:30
        // becomes 08:30 on the next day.
        vrtest::ScopedEnv zone("TZ", "JST-9");
        ::tzset();
        EXPECT_EQ(TVrSystem().GetLocalDateString(buffer, sizeof buffer), 8);
        tokyo = buffer;
    }
    ::tzset();
    EXPECT_EQ(TVrSystem().GetLocalDateString(buffer, 8), 0);  // no room for the terminator
    InstallClock(nullptr);
    EXPECT_EQ(utc, "20010203");
    EXPECT_EQ(tokyo, "20010204");
}

TEST(UserName, IsTheAccountWeRunAsNotTheEnvironment) {
    vrtest::ScopedEnv user("USER", "someone-else");
    const passwd* entry = ::getpwuid(::geteuid());
    // getpwuid gives null for a user id without an account entry, and the name is read through
    // this pointer below.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(TVrSystem().GetUsrName(), entry->pw_name);
}
