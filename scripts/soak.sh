#!/usr/bin/env bash
# Long-run check, not part of the test suite: plays the demo's routes
# (games/demo/playthrough/route-*.txt) one after another in a loop through
# one `vrtool run` for MINUTES minutes, sampling its resident memory every
# few seconds. Fails when memory after the first minute grows by more than
# 10 % over the first sample taken after that minute, or when the run ends
# early. Usage: scripts/soak.sh MINUTES   (e.g. scripts/soak.sh 10)
# SOAK_BUILD=DIR uses the vrtool and demo of an existing build instead of
# building build/release (under ASan, set a small quarantine, for example
# ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8, or it counts as growth).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/soak.sh MINUTES}
interval=${SOAK_INTERVAL:-5}
build=${SOAK_BUILD:-build/release}
if [[ -z ${SOAK_BUILD:-} ]]; then
  bash scripts/setup.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELO_TESTS=OFF >/dev/null
  cmake --build "$build" --target vrtool demo_game
fi
game=$build/games/demo

work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One round: each route without its ending (the last choice at the title
# and what follows), so that the next route starts at the title. The round
# saves (route-town), so the title offers three choices from then on.
round=$work/round.txt
for route in games/demo/playthrough/route-*.txt; do
  last=$(grep -n '^choose' "$route" | tail -1 | cut -d: -f1)
  head -n "$((last - 1))" "$route" | grep -v '^#' >>"$round"
done
input=$work/input.txt
for _ in $(seq 1 5000); do cat "$round"; done >"$input"
printf 'choose 3\nclick\n' >>"$input"

QT_QPA_PLATFORM=offscreen "$build/tools/vrtool/vrtool" run "$game" --home "$work/home" \
  --max-ticks 2000000000 --input "$input" >"$work/transcript.txt" 2>"$work/stderr.txt" &
pid=$!

start=$(date +%s)
end=$((start + minutes * 60))
baseline=
peak=0
samples=0
while (($(date +%s) < end)); do
  sleep "$interval"
  if ! rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || [[ -z $rss ]]; then
    echo "soak: vrtool run ended after $(($(date +%s) - start)) s, before the time was up" >&2
    tail -3 "$work/transcript.txt" "$work/stderr.txt" >&2
    exit 1
  fi
  samples=$((samples + 1))
  elapsed=$(($(date +%s) - start))
  if ((elapsed >= 60)); then
    [[ -z $baseline ]] && baseline=$rss
    ((rss > peak)) && peak=$rss
  fi
  echo "soak: ${elapsed}s rss ${rss} kB"
done
sections=$(grep -c '^section title-menu' "$work/transcript.txt" || true)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=

if [[ -z $baseline ]]; then
  echo "soak: run at least 2 minutes to compare memory after the first minute" >&2
  exit 2
fi
growth=$(awk -v b="$baseline" -v p="$peak" 'BEGIN { printf "%.1f", (p - b) * 100 / b }')
echo "soak: ${minutes} min, ${samples} samples, title reached ${sections} times;" \
  "rss after 1 min ${baseline} kB, peak after ${peak} kB (${growth} %)"
if awk -v b="$baseline" -v p="$peak" 'BEGIN { exit !(p > b * 1.10) }'; then
  echo "soak: FAILED, memory grew by more than 10 %" >&2
  exit 1
fi
echo "soak: passed"
