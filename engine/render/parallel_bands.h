#pragma once
// Per-frame pixel work shared between the calling thread and one helper
// thread: the work is cut into bands (of rows, as a rule) that touch
// separate pixels, and the two take bands until none is left. The caller
// never waits for a helper that is late: it takes whatever bands are still
// there itself, and waits only for a band the helper is already working on.

#include <type_traits>

namespace vr {

namespace detail {
void RunBands(int count, void (*work)(void* context, int band) noexcept, void* context);
}  // namespace detail

// Calls `work(band)` once for every band in [0, count) and returns when all
// have run. Bands may run at the same time on two threads, so `work` must
// touch only what belongs to its band (thread_local scratch is fine); an
// exception from it ends the program, as one from a thread would. A call
// made while another call is running (from a band, or from a second
// thread) runs all its bands on the calling thread.
template <class Work>
void ForEachBand(int count, Work&& work) {
    detail::RunBands(
        count, [](void* context, int band) noexcept { (*static_cast<std::remove_reference_t<Work>*>(context))(band); },
        const_cast<void*>(static_cast<const void*>(&work)));
}

// False keeps every band on the calling thread, so that tests can check
// both ways on one machine. The helper is never started on a machine with
// one processor.
void AllowBandHelper(bool allowed);

}  // namespace vr
