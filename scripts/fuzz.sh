#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers on) and runs one. Usage: scripts/fuzz.sh TARGET [SECONDS]
#   e.g. scripts/fuzz.sh fuzz_bin 300
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-60}
bash scripts/setup.sh play fuzz
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNELO_SANITIZE=ON -DVARNELO_TESTS=OFF -DVARNELO_FUZZ=ON >/dev/null
cmake --build "$build" --target "$target"
corpus="$build/corpus/$target"
mkdir -p "$corpus"
"$build/fuzz/$target" -max_total_time="$seconds" "$corpus"
