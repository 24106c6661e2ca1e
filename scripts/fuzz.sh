#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers on) and runs one, or every one in turn.
# Usage: [FUZZ_JOBS=N] scripts/fuzz.sh TARGET|all [SECONDS] [RUNS]
#   e.g. scripts/fuzz.sh fuzz_bin 300      one target for five minutes
#        scripts/fuzz.sh all 120           each target for two minutes
#        scripts/fuzz.sh all 1800 10000000 each until 10 M executions, at
#                                          most half an hour
# Each run starts from the seed corpus fuzz/corpus/<target>/ and keeps what
# it finds in build/fuzz/corpus/<target>/; an input that crashes is written
# to build/fuzz/findings/<target>/. At the end a line per target gives its
# executions, speed and findings.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET|all [SECONDS] [RUNS]}
seconds=${2:-60}
runs=${3:--1}
bash scripts/setup.sh play fuzz
build=build/fuzz
# Warnings are errors here too: clang sees some that gcc does not.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNELO_SANITIZE=ON -DVARNELO_TESTS=OFF -DVARNELO_FUZZ=ON -DVARNELO_WERROR=ON >/dev/null

if [[ $target == all ]]; then
  targets=$(sed -n 's/^varnelo_fuzz(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt)
else
  targets=$target
fi
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

# libFuzzer options of single targets, each measured to help it
# (docs/fuzzing.md). fuzz_script's grown corpus holds a few inputs that play
# a whole script again on every tick; mutating them as often as the quick
# ones took most of its time, so it picks quick inputs more often.
declare -A target_options=([fuzz_script]="-entropic_scale_per_exec_time=1")

# The budget of docs/fuzzing.md: no input of N bytes may make the player
# use more than 256 MiB + 16 x N of memory or take more than 2 s. Inputs
# are at most max_len bytes; no single allocation may reach the budget of
# the longest, and the process may not grow past it plus what the fuzzer
# and the sanitizers hold themselves (ASan's quarantine and shadow, the
# corpus: up to about 800 MB in fuzz_script's long runs). Each input gets
# 2 s, under the sanitizers (slower than the player).
max_len=${FUZZ_MAX_LEN:-65536}
budget_mb=$((256 + 16 * max_len / 1048576 + 1))
own_mb=${FUZZ_OWN_MB:-1024}
budget_options="-max_len=$max_len -malloc_limit_mb=$budget_mb -rss_limit_mb=$((budget_mb + own_mb)) -timeout=2"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# FUZZ_JOBS targets run at a time (1 by default); each writes its summary
# line to build/fuzz/<target>.summary.
jobs=${FUZZ_JOBS:-1}
run_target() {
  local t=$1 corpus="$build/corpus/$1" findings="$build/findings/$1" log="$build/$1.log" code s
  local seeds=()
  mkdir -p "$corpus" "$findings"
  [[ -d fuzz/corpus/$t ]] && seeds=("fuzz/corpus/$t")
  # A target that names other targets' seeds (SEEDS in fuzz/CMakeLists.txt) starts from them too.
  for s in $(sed -n "s/^varnelo_fuzz($t .* SEEDS \(.*\))$/\1/p" fuzz/CMakeLists.txt); do
    seeds+=("fuzz/corpus/$s")
  done
  echo "== $t for ${seconds}s"
  set +e
  # shellcheck disable=SC2086
  "$build/fuzz/$t" -max_total_time="$seconds" -runs="$runs" $budget_options ${target_options[$t]:-} \
    -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1
  code=$?
  set -e
  local executed speed found
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-16s %12s execs %8s/s  findings %s  (exit %s)\n' "$t" "${executed:-?}" "${speed:-?}" "$found" "$code" \
    >"$build/$t.summary"
  [[ $code -eq 0 && $found -eq 0 ]]
}

status=0
running=0
for t in $targets; do
  if ((running >= jobs)); then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
for t in $targets; do cat "$build/$t.summary"; done
exit $status
