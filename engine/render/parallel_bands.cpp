#include "engine/render/parallel_bands.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace vr {

namespace {

std::atomic<bool> helperAllowed{true};

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// One job at a time is on offer. Its bands are claimed through `ticket_`:
// the job's number in the high half, then the first and the end of the bands
// not yet taken. The caller takes bands from the front and the helper from
// the back, so each goes down rows that follow one another (which the
// processor fetches ahead well) and they meet somewhere in the middle. All
// a claim looks at is in the one word it changes, so a claim can only
// succeed for the job still on offer: a helper that wakes after the job has
// ended takes nothing from the next.
class BandHelper {
public:
    static constexpr int kMaxBands = 0xFFFF;  // the bands fit in 16 bits of the ticket

    BandHelper() { std::thread([this] { Serve(); }).detach(); }

    // Offers the job, works on it, and returns once every band has run.
    // Only one thread at a time calls this; at most kMaxBands bands.
    void Run(int count, void (*work)(void*, int) noexcept, void* context) {
        work_.store(work, std::memory_order_relaxed);
        context_.store(context, std::memory_order_relaxed);
        pending_.store(count, std::memory_order_relaxed);
        const std::uint32_t job = ++job_;
        ticket_.store(Ticket(job, 0, static_cast<std::uint32_t>(count)), std::memory_order_release);
        ticket_.notify_one();
        TakeBands(job, false);
        // What is left is a band the helper has started.
        for (int spin = 0; spin < kDoneSpins; ++spin) {
            if (pending_.load(std::memory_order_acquire) == 0) return;
            Pause();
        }
        for (int left; (left = pending_.load(std::memory_order_acquire)) != 0;)
            pending_.wait(left, std::memory_order_acquire);
    }

private:
    // Work often comes in quick succession (the frames of an effect, a
    // redraw after a command): the helper watches for the next job this
    // long before it sleeps, since waking it takes about as long as a band.
    static constexpr std::chrono::microseconds kWatch{200};
    static constexpr int kDoneSpins = 4096;

    static std::uint64_t Ticket(std::uint32_t job, std::uint32_t first, std::uint32_t end) {
        return std::uint64_t{job} << 32 | std::uint64_t{first} << 16 | end;
    }

    // Claims and runs bands of `job` until none is left, from the back or
    // from the front.
    void TakeBands(std::uint32_t job, bool fromBack) {
        std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
        for (;;) {
            if (ticket >> 32 != job) return;
            const auto first = static_cast<std::uint32_t>(ticket >> 16) & 0xFFFFu;
            const auto end = static_cast<std::uint32_t>(ticket) & 0xFFFFu;
            if (first >= end) return;
            const std::uint32_t band = fromBack ? end - 1 : first;
            const std::uint64_t taken = fromBack ? Ticket(job, first, end - 1) : Ticket(job, first + 1, end);
            if (!ticket_.compare_exchange_weak(ticket, taken, std::memory_order_acq_rel, std::memory_order_acquire))
                continue;
            // The job cannot change while one of its bands is unfinished.
            work_.load(std::memory_order_relaxed)(context_.load(std::memory_order_relaxed), static_cast<int>(band));
            if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
            ticket = ticket_.load(std::memory_order_acquire);
        }
    }

    void Serve() {
        std::uint32_t served = 0;
        for (;;) {
            std::uint64_t ticket = ticket_.load(std::memory_order_acquire);
            const auto until = std::chrono::steady_clock::now() + kWatch;
            for (int spin = 0; ticket >> 32 == served; ++spin) {
                if (spin % 64 == 63 && std::chrono::steady_clock::now() > until) {
                    ticket_.wait(ticket, std::memory_order_acquire);
                } else {
                    Pause();
                }
                ticket = ticket_.load(std::memory_order_acquire);
            }
            served = static_cast<std::uint32_t>(ticket >> 32);
            TakeBands(served, true);
        }
    }

    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<void (*)(void*, int) noexcept> work_{nullptr};
    std::atomic<void*> context_{nullptr};
    std::atomic<int> pending_{0};
    std::uint32_t job_ = 0;  // written only by the offering thread
};

// Set while a call shares its bands with the helper.
std::atomic_flag offering = ATOMIC_FLAG_INIT;

bool HelperPossible() {
    static const bool possible = std::thread::hardware_concurrency() > 1;
    return possible;
}

// Started on first use and kept for the life of the process (the thread
// sleeps when there is no work), so that no drawing done while the process
// ends can meet a helper that is gone.
BandHelper& Helper() {
    static BandHelper* const helper = new BandHelper;
    return *helper;
}

}  // namespace

namespace detail {

void RunBands(int count, void (*work)(void* context, int band) noexcept, void* context) {
    if (count <= 0) return;
    const bool share = count > 1 && count <= BandHelper::kMaxBands && helperAllowed.load(std::memory_order_relaxed) &&
                       HelperPossible();
    if (!share || offering.test_and_set(std::memory_order_acquire)) {
        for (int band = 0; band < count; ++band) work(context, band);
        return;
    }
    Helper().Run(count, work, context);
    offering.clear(std::memory_order_release);
}

}  // namespace detail

void AllowBandHelper(bool allowed) { helperAllowed.store(allowed, std::memory_order_relaxed); }

}  // namespace vr
