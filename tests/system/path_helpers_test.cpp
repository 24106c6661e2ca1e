/*
 * Checks path trimming, the program folder, the list of CD-ROM drives and timed waits in
 * TVrSystem. The program folder and the clock are shared by the whole process, so the tests that
 * set them also reset them. Most waits run on a manual clock and take no real time to speak of;
 * one runs on the real clock.
 */
#include "common/platform/clock.h"
#include "common/system/TVrSystem.h"

#include <gtest/gtest.h>

using namespace vr;

TEST(PathHelpers, CheckPathStringAndTail) {
    struct Case {
        const char* path;
        const char* trimmed;
        bool tail;  // CheckPathNameTail
    };
    // Exactly one backslash is taken from the end, so a path ending in two keeps one. The flag is
    // true when there was none to take, which includes the empty path.
    const Case cases[] = {
        {"C:\\", "C:", false},
        {"C:\\\\", "C:\\", false},
        {"C:\\Games\\Data\\", "C:\\Games\\Data", false},
        {"C:\\Games\\Data", "C:\\Games\\Data", true},
        {"", "", true},
        {"/home/u/game", "/home/u/game", true},
    };
    TVrSystem system;
    for (const auto& c : cases) {
        EXPECT_EQ(system.CheckPathString(c.path), c.trimmed) << c.path;
        EXPECT_EQ(system.CheckPathNameTail(c.path), c.tail) << c.path;
    }
    // Long paths are not cut to the Windows limit.
    std::string longPath(300, 'x');
    EXPECT_EQ(system.CheckPathString((longPath + "\\").c_str()), longPath);
}

TEST(PathHelpers, ProgramFolderHasNoTrailingSeparator) {
    TVrSystem system;
    TVrSystem::SetProgramFolder("/home/u/game/");
    EXPECT_EQ(system.GetPathName(), "/home/u/game");
    TVrSystem::SetProgramFolder("/");
    // The root folder keeps its slash, as trimming it would leave an empty path.
    EXPECT_EQ(system.GetPathName(), "/");
    TVrSystem::SetProgramFolder("");
    EXPECT_FALSE(system.IsSysNT());
}

TEST(PathHelpers, CdromDrivesAreAppended) {
    TVrSystem system;
    std::vector<std::string> list{"kept"};
    system.GetCDROMDrive(list);
    ASSERT_GE(list.size(), 1u);
    EXPECT_EQ(list[0], "kept");
    // The machine may have no such drive, so only bounds can be checked: the kept entry and at
    // most 21 drives.
    EXPECT_LE(list.size(), 22u);
}

class WaitTimeTest : public ::testing::Test {
protected:
    // The manual clock is local to the test body, so its pointer must not remain for later tests.
    void TearDown() override { InstallClock(nullptr); }
};

TEST_F(WaitTimeTest, WaitsOnTheTickClock) {
    struct Case {
        std::uint32_t start;
        std::uint32_t tenths;
    };
    // The last case ends beyond the wrap of the 32-bit counter and still
    // waits its full length.
    const Case cases[] = {{1000, 0}, {1000, 5}, {0xFFFFFF00u, 5}};
    TVrSystem system;
    for (const auto& c : cases) {
        ManualTickClock clock(c.start);
        InstallClock(&clock);
        system.WaitTime(c.tenths, false);
        // In the last case the counter reaches zero after 256 ticks, and a wait of 500 ends at 244
        // or a little later. Elapsed must still give about 500.
        const std::uint32_t waited = Elapsed(c.start, clock.Now());
        EXPECT_GE(waited, c.tenths * 100u);
        EXPECT_LT(waited, c.tenths * 100u + 20u);
    }
}

TEST_F(WaitTimeTest, RealClockWaitsAtLeastTheDuration) {
    TVrSystem system;
    const std::uint32_t start = Clock().Now();
    system.WaitTime(1, true);
    // There is no upper bound, because a busy machine can delay the return for any length of time.
    EXPECT_GE(Elapsed(start, Clock().Now()), 100u);
}
