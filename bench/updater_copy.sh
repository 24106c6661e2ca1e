#!/usr/bin/env bash
# Times wendrup --yes copying FILES files of SIZE KiB against cp -r of the
# same files on the same disk. Every figure is the median of RUNS runs; the
# source files are read once first, so both read them from the page cache,
# and the disk is synced before every run so no run pays for another's
# writing.
#
#   bench/updater_copy.sh [WENDRUP] [WORKDIR]
#
# WENDRUP defaults to the Release build of scripts/bench.sh
# (build/bench/updater/wendrup), WORKDIR to a fresh folder under build/.
# FILES, SIZE and RUNS come from the environment (2000, 100, 7): 200 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
wendrup=${1:-build/bench/updater/wendrup}
work=${2:-$(mktemp -d "$PWD/build/updater-bench-XXXXXX")}
files=${FILES:-2000}
size=${SIZE:-100}
runs=${RUNS:-7}
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/update/DATA" "$work/update/SCN" "$work/run" "$work/xdg/applications/Orvendal"
chmod 700 "$work/run"
for i in $(seq -w 1 "$files"); do
  head -c $((size * 1024)) /dev/urandom > "$work/update/DATA/file$i.dat"
done
cat "$work"/update/DATA/* > /dev/null

export VARNELO_REGISTRY_DIR="$work/registry" XDG_DATA_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/run"
export VARNELO_VIEWER=true
unset QT_QPA_PLATFORM

# Seconds of wall time of one command, to the millisecond.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", (b - a) / 1e9 }'
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

run_cp() { rm -rf "$work/cp"; mkdir "$work/cp"; sync; seconds cp -r "$work/update/DATA/." "$work/cp/"; }
run_wendrup() {
  rm -rf "$work/game"; mkdir "$work/game"; sync
  seconds "$wendrup" --yes --from "$work/update" --game "$work/game"
}
run_cp_replace() { sync; seconds cp -r "$work/update/DATA/." "$work/cp/"; }
run_wendrup_empty() {
  # Start-up and the end alone: an update without files.
  mkdir -p "$work/empty/DATA"; sync
  seconds "$wendrup" --yes --from "$work/empty" --game "$work/game"
}
run_wendrup_replace() {
  # Every file already there: each is replaced.
  sync
  seconds "$wendrup" --yes --from "$work/update" --game "$work/game"
}

cp_time=$(for _ in $(seq "$runs"); do run_cp; done | median)
cp_replace_time=$(for _ in $(seq "$runs"); do run_cp_replace; done | median)
w_time=$(for _ in $(seq "$runs"); do run_wendrup; done | median)
w_replace_time=$(for _ in $(seq "$runs"); do run_wendrup_replace; done | median)
w_empty_time=$(for _ in $(seq "$runs"); do run_wendrup_empty; done | median)
test "$(find "$work/game" -maxdepth 1 -type f | wc -l)" -eq "$files"

echo "$files files of $size KiB, median of $runs runs, in $work"
printf '%-42s %6s s\n' "cp -r" "$cp_time"
printf '%-42s %6s s\n' "cp -r over the same files" "$cp_replace_time"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-42s %6s s  (%sx cp -r)\n' "wendrup --yes into an empty game" "$w_time" "$(ratio "$w_time" "$cp_time")"
printf '%-42s %6s s  (%sx cp -r over the same files)\n' "wendrup --yes replacing every file" "$w_replace_time" \
  "$(ratio "$w_replace_time" "$cp_replace_time")"
printf '%-42s %6s s\n' "wendrup --yes with no files (start, end)" "$w_empty_time"
copy_part=$(awk -v a="$w_time" -v b="$w_empty_time" 'BEGIN { printf "%.3f", a - b }')
printf '%-42s %6s s  (%sx cp -r)\n' "copying alone: empty game minus no files" "$copy_part" "$(ratio "$copy_part" "$cp_time")"
uptime
