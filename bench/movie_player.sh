#!/usr/bin/env bash
# CPU time of the whole player while it plays a movie: Brisel on Qt's
# offscreen platform and SDL's dummy audio driver plays a game whose first
# section plays MOVIE and whose next one closes the program; the same game
# without the movie is timed too, for what start-up and closing cost.
#
#   bench/movie_player.sh [BRISEL] [MOVIE]
#
# BRISEL defaults to the Release build of scripts/bench.sh
# (build/bench/player/brisel); MOVIE to VARNELO_BENCH_MOVIE, else the 30 s
# 640 x 480 movie bench/movie_bench encodes into the temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
brisel=$(realpath "${1:-build/bench/player/brisel}")
movie=$(realpath "${2:-${VARNELO_BENCH_MOVIE:-${TMPDIR:-/tmp}/varnelo-bench-30s.avi}}")
[ -f "$movie" ] || { echo "no movie $movie: run bench/movie_bench first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/script" "$work/game/mov" "$work/home/runtime"
chmod 700 "$work/home/runtime"
ln -s "$movie" "$work/game/mov/bench.avi"
printf 'AppName=MovieBench\r\nRegName=\\VarneloBench\\Movie\r\nScriptPath=\\script\r\nMoviePath=\\mov\r\nStartUpFile=run\r\nStartUpTag=sec1-1\r\n' \
  > "$work/game/SYSCFG.TXT"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export VARNELO_REGISTRY_DIR="$work/home/registry" XDG_RUNTIME_DIR="$work/home/runtime"
TIMEFORMAT='%U %S %R'
play() {
  printf '%s' "$1" > "$work/game/script/run.txt"
  { time "$brisel" --game "$work/game" >/dev/null 2>&1; } 2>&1
}
read -r u0 s0 r0 < <(play $'**sec1-1\r\n>>nowait\r\n**bye\r\n++sys_exit\r\n')
read -r u1 s1 r1 < <(play $'**sec1-1\r\n<<aviplay bench\r\n>>\r\n**bye\r\n++sys_exit\r\n')
awk -v u0="$u0" -v s0="$s0" -v r0="$r0" -v u1="$u1" -v s1="$s1" -v r1="$r1" 'BEGIN {
  printf "without the movie: %.2f s CPU in %.2f s\n", u0 + s0, r0
  printf "with the movie:    %.2f s CPU in %.2f s: %.1f %% of one core over the whole run\n", u1 + s1, r1, 100 * (u1 + s1) / r1
  printf "the movie alone:   %.1f %% of one core\n", 100 * ((u1 + s1) - (u0 + s0)) / (r1 - r0)
}'
