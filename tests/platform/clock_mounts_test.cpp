/*
 * Checks the 32-bit tick clock, including wraparound and swapping in a manual clock, and the
 * parsing of optical drives from mount table text.
 */
#include "common/platform/clock.h"
#include "common/platform/mounts.h"

#include <gtest/gtest.h>

using namespace vr;

TEST(Clock, ManualClockWrapsAndSleepAdvances) {
    ManualTickClock clock(0xFFFFFFF0u);
    clock.Sleep(0x20);
    EXPECT_EQ(clock.Now(), 0x10u);
    EXPECT_EQ(Elapsed(0xFFFFFFF0u, clock.Now()), 0x20u);
}

TEST(Clock, InstalledClockIsUsedUntilRemoved) {
    ManualTickClock manual(1234);
    InstallClock(&manual);
    EXPECT_EQ(Clock().Now(), 1234u);
    // Removing it matters beyond this test: manual is a local and must not stay installed after it
    // is destroyed.
    InstallClock(nullptr);
    const std::uint32_t a = Clock().Now();
    Clock().Sleep(20);
    EXPECT_GE(Elapsed(a, Clock().Now()), 20u);
}

TEST(Mounts, OnlyOpticalFileSystemsInTableOrder) {
    const char* table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "/dev/sr0 /media/cdrom0 iso9660 ro,nosuid 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sr1 /media/user/My\\040Disc udf ro 0 0\n"
        "garbage\n"
        "/dev/loop0 /mnt/iso\\134x iso9660 ro 0 0\n";
    // The third field decides, so loop0 counts too; octal \040 becomes a space and \134 a
    // backslash.
    EXPECT_EQ(ParseOpticalMounts(table),
              (std::vector<std::string>{"/media/cdrom0", "/media/user/My Disc", "/mnt/iso\\x"}));
    EXPECT_TRUE(ParseOpticalMounts("").empty());
}
