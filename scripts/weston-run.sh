#!/usr/bin/env bash
# Runs a command under a Wayland compositor of its own: weston's headless
# backend (no screen, no GPU) on a private socket, with Qt's wayland platform.
#   scripts/weston-run.sh [--scale N] [--qt-scale F] COMMAND [ARGS...]
# --scale N gives weston's output N device pixels a point (HiDPI); --qt-scale F
# sets QT_SCALE_FACTOR (e.g. 1.5, a fractional scale). The compositor ends with
# the command; the command's exit status is this script's.
set -euo pipefail

scale=1
qt_scale=
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --qt-scale) qt_scale=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: weston-run.sh [--scale N] [--qt-scale F] COMMAND [ARGS...]" >&2; exit 2; }
command -v weston >/dev/null ||
  { echo "weston-run: weston is missing (scripts/setup.sh wayland installs it)" >&2; exit 1; }

# A runtime folder of its own: the socket, its lock and the programs' own
# runtime files (the player's lock) live and die with this run.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/varnelo-wayland-XXXXXX")
chmod 700 "$runtime"
socket=wayland-varnelo
weston_pid=
cleanup() {
  if [ -n "$weston_pid" ]; then
    kill -TERM "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The desktop shell, as on a desktop; no idle blanking, which would stop the
# frame callbacks Qt paints by. The screen is 1280 x 1024 points at any scale.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --scale="$scale" \
  --width=$((1280 * scale)) --height=$((1024 * scale)) --idle-time=0 --no-config --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston-run: weston did not start:" >&2
  cat "$runtime/weston.log" >&2 2>/dev/null || true
  exit 1
fi

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# The headless backend has no seat: no keyboard, no input method. Qt's
# wayland text input would look for the missing seat once a test hands a
# window the focus itself.
export QT_IM_MODULE=none
if [ -n "$qt_scale" ]; then export QT_SCALE_FACTOR=$qt_scale; else unset QT_SCALE_FACTOR; fi
status=0
"$@" || status=$?
exit $status
