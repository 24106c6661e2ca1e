// Sharing bands of work with the helper thread: every band runs exactly
// once, all have run when the call returns, a helper that comes late takes
// nothing from the next call, and calls that meet (from a band, or from a
// second thread) still run every band.

#include "engine/render/parallel_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace vr;

namespace {

// Runs one call over `count` bands and checks each ran exactly once by the
// time it returned.
void ExpectEveryBandOnce(int count, const std::string& what) {
    const auto runs = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(std::max(count, 1)));
    std::atomic<int> outside{0};
    ForEachBand(count, [&](int band) {
        if (band < 0 || band >= count)
            outside.fetch_add(1);
        else
            runs[static_cast<std::size_t>(band)].fetch_add(1);
    });
    EXPECT_EQ(outside.load(), 0) << what;
    int wrong = 0;
    for (int band = 0; band < count && wrong < 3; ++band)
        if (runs[static_cast<std::size_t>(band)].load() != 1) {
            ADD_FAILURE() << what << ": band " << band << " ran " << runs[static_cast<std::size_t>(band)].load();
            ++wrong;
        }
}

class ParallelBands : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { AllowBandHelper(GetParam()); }
    void TearDown() override { AllowBandHelper(true); }
};

INSTANTIATE_TEST_SUITE_P(Bands, ParallelBands, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shared" : "CallerOnly"; });

TEST_P(ParallelBands, EveryBandRunsOnceBeforeTheCallReturns) {
    // 65535 is the most the helper is offered; past it the caller runs all.
    for (const int count : {-3, 0, 1, 2, 3, 15, 200, 65535, 65536, 70000})
        ExpectEveryBandOnce(count, "count " + std::to_string(count));
}

TEST_P(ParallelBands, CallsInQuickSuccessionKeepTheirBandsApart) {
    // A helper still busy with, or just woken for, one call must not run a
    // band of the next one with the old work: each call's bands write only
    // their own call's counters.
    for (int call = 0; call < 3000; ++call) ExpectEveryBandOnce(2 + call % 19, "call " + std::to_string(call));
}

TEST_P(ParallelBands, ACallFromABandRunsItsBandsToo) {
    std::atomic<int> inner{0};
    ForEachBand(6, [&](int) { ForEachBand(5, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 30);
}

TEST_P(ParallelBands, CallsFromTwoThreadsAtOnceEachRunEveryBand) {
    auto calls = [](const char* who) {
        for (int call = 0; call < 500; ++call)
            ExpectEveryBandOnce(1 + call % 23, std::string(who) + " call " + std::to_string(call));
    };
    std::thread other(calls, "second thread");
    calls("first thread");
    other.join();
}

TEST(ParallelBandsHelper, TheHelperTakesBandsWhenThereAreTwoProcessors) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: no helper";
    AllowBandHelper(true);
    // Bands long enough for the helper to wake and join in: within a few
    // calls some band must run on a thread other than the caller's.
    bool shared = false;
    for (int call = 0; call < 50 && !shared; ++call) {
        std::mutex mutex;
        std::set<std::thread::id> threads;
        ForEachBand(8, [&](int) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        shared = threads.size() > 1;
    }
    EXPECT_TRUE(shared);
}

TEST(ParallelBandsHelper, NotAllowedKeepsEveryBandOnTheCaller) {
    AllowBandHelper(false);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int call = 0; call < 20; ++call)
        ForEachBand(8, [&](int) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    AllowBandHelper(true);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
