#pragma once
// The yardstick the frame benchmarks are measured against: one memcpy of
// `bytes`, timed in the same run so that ratios hold on a busy machine.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vrbench {

inline void MemcpyReference(benchmark::State& state, std::int64_t bytes) {
    std::vector<char> from(static_cast<std::size_t>(bytes), 1), to(static_cast<std::size_t>(bytes));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace vrbench
