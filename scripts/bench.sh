#!/usr/bin/env bash
# Sets up, builds the benchmarks optimised and runs them. Arguments go to
# every benchmark program, e.g. scripts/bench.sh --benchmark_filter=Blend
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play bench
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNELO_TESTS=OFF -DVARNELO_BENCH=ON >/dev/null
cmake --build "$build"
for program in "$build"/bench/*_bench; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
echo "== movie_player (brisel playing movie_bench's movie)"
bash bench/movie_player.sh "$build/player/brisel"
echo "== updater_copy (wendrup against cp -r)"
bash bench/updater_copy.sh "$build/updater/wendrup"
echo "== startup_pair (brisel against onscripter on one Xvfb server)"
python3 bench/startup_pair.py "$build/player/brisel"
echo "== idle_cpu (brisel while a message waits for a click)"
python3 bench/idle_cpu.py "$build/player/brisel"
