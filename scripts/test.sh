#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test. Extra arguments go to ctest, e.g. scripts/test.sh -R Sjis
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play test bench wayland author
build=build/asan
# The benchmarks are built too (not run), so that they keep compiling; a
# compiler warning anywhere fails the build (VARNELO_WERROR).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNELO_SANITIZE=ON -DVARNELO_TESTS=ON -DVARNELO_BENCH=ON \
  -DVARNELO_WERROR=ON >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
