#!/usr/bin/env bash
# Replays fuzz corpora under valgrind's memcheck, one process per input, so
# that a write or read past the end of a block fails the run even inside the
# libraries the sanitizer builds do not instrument (FFmpeg's swscale and
# codecs, SDL, FluidSynth). Not part of the test suite.
# Usage: scripts/valgrind-corpus.sh [TARGET|FOLDER...]
#   e.g. scripts/valgrind-corpus.sh                 fuzz_movie and fuzz_audio's seeds
#        scripts/valgrind-corpus.sh fuzz_movie build/fuzz/corpus/fuzz_movie
# A TARGET replays fuzz/corpus/TARGET/; a FOLDER (a grown corpus) is replayed
# by the target its name ends in. VALGRIND_JOBS (default 4) inputs run at
# once; VALGRIND_BUILD=DIR uses an existing build without sanitizers instead
# of building build/valgrind. Every input that valgrind reports on is named
# at the end with the first lines of its report, and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VALGRIND_JOBS:-4}
build=${VALGRIND_BUILD:-build/valgrind}
[[ $# -eq 0 ]] && set -- fuzz_movie fuzz_audio

bash scripts/setup.sh play test fuzz
targets=()
for arg in "$@"; do targets+=("$(basename "$arg")"); done
if [[ -z ${VALGRIND_BUILD:-} ]]; then
  # The replay programs are built with the tests; no sanitizer, as memcheck
  # does not run under one.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELO_SANITIZE=OFF -DVARNELO_TESTS=ON >/dev/null
  # shellcheck disable=SC2046
  cmake --build "$build" --target $(printf '%s_replay ' "${targets[@]}" | tr ' ' '\n' | sort -u | tr '\n' ' ')
fi

export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
# --redzone-size: a write up to 128 bytes past a block lands in memcheck's
# guard area instead of in the next block, where it would go unseen.
memcheck=(valgrind -q --error-exitcode=1 --redzone-size=128 --suppressions=scripts/valgrind.supp)
status=0
for arg in "$@"; do
  target=$(basename "$arg")
  folder=$arg
  [[ -d $folder ]] || folder=fuzz/corpus/$target
  program=$build/fuzz/${target}_replay
  [[ -x $program ]] || { echo "valgrind-corpus: no $program" >&2; exit 2; }
  count=$(find "$folder" -maxdepth 1 -type f | wc -l)
  echo "valgrind-corpus: $target: $count inputs from $folder"
  export reports target
  # Each input alone, its report kept only when valgrind found something.
  find "$folder" -maxdepth 1 -type f -print0 | sort -z |
    xargs -0 -P "$jobs" -I{} sh -c '
      input=$1
      shift
      log="$reports/$target-$(basename "$input").log"
      if "$@" "$input" >"$log" 2>&1; then rm -f "$log"; fi' _ {} "${memcheck[@]}" "$program" || true
done

failed=$(find "$reports" -name '*.log' | sort)
if [[ -n $failed ]]; then
  status=1
  for log in $failed; do
    echo "valgrind-corpus: FAILED $(basename "$log" .log)"
    grep -m 12 '==[0-9]*==' "$log" || head -12 "$log"
  done
fi
[[ $status -eq 0 ]] && echo "valgrind-corpus: clean"
exit $status
