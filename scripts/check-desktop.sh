#!/usr/bin/env bash
# Plays the demo under a real X server (Xvfb) with a window manager
# (openbox by default) and checks, with keys and the mouse sent by xdotool,
# what only a real window system shows:
#   - Alt+Enter puts the window in full screen and back (the window
#     manager's _NET_WM_STATE says so), in both orders of letting go of
#     the keys, and never acknowledges the message;
#   - a Shift-drag of the message window ends when the button is released.
#   scripts/check-desktop.sh [WINDOW-MANAGER-COMMAND]
# BRISEL names the player to use (default: build/release/player/brisel,
# built when missing) and DEMO its demo folder. Prints one line per check
# and "N passed, N failed"; exits non-zero when a check failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
wm=${1:-openbox}
bash "$root/scripts/setup.sh" play desktop
brisel=${BRISEL:-$root/build/release/player/brisel}
if [[ -z ${BRISEL:-} && ! -x $brisel ]]; then
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELO_TESTS=OFF >/dev/null
  cmake --build "$root/build/release" --target brisel demo_game
fi
demo=${DEMO:-$(dirname "$(dirname "$brisel")")/games/demo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$brisel" "$demo" "$work" "$wm" <<'EOF'
set -uo pipefail
brisel=$1 demo=$2 work=$3 wm=$4
passed=0 failed=0
check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then echo "ok: $name"; passed=$((passed + 1)); else echo "FAILED: $name"; failed=$((failed + 1)); fi
}
# The window manager owns the screen before the player maps a window.
$wm >"$work/wm.log" 2>&1 & wmpid=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb VARNELO_REGISTRY_DIR=$work/registry
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
"$brisel" --text-hook --game "$demo" >"$work/text.log" 2>"$work/brisel.log" & pid=$!

wait_for() {  # wait_for SECONDS CONDITION...
  local tries=$(( $1 * 10 )); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
lines() { wc -l <"$work/text.log"; }
main_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Varnelo' 2>/dev/null | head -1; }
full_screen() { xprop -id "$(main_window)" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
windowed() { ! full_screen; }
has_text() { [[ $(lines) -gt 0 ]]; }
more_text_than() { [[ $(lines) -gt $1 ]]; }

has_window() { [[ -n $(main_window) ]]; }
wait_for 20 has_window || { echo "FAILED: the player's window never came"; cat "$work/brisel.log"; exit 1; }
sleep 2
# The title's choice window: the first item, はじめから.
# Down from no choice goes to the last, then round to the first.
xdotool mousemove 0 0
xdotool key --clearmodifiers Down Down Return
wait_for 10 has_text
sleep 1.5
win=$(main_window)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
shown=$(lines)

# Return let go first, then Alt.
xdotool keydown alt keydown Return keyup Return keyup alt
check "Alt+Enter (Return up first) goes full screen" wait_for 5 full_screen
sleep 0.5
check "...and does not acknowledge the message" test "$(lines)" -eq "$shown"
# Alt let go first, then Return: what most people do.
xdotool keydown alt keydown Return keyup alt keyup Return
check "Alt+Enter (Alt up first) leaves full screen" wait_for 5 windowed
sleep 0.5
check "...and does not acknowledge the message" test "$(lines)" -eq "$shown"
xdotool key Return
check "a plain Enter then acknowledges it" wait_for 5 more_text_than "$shown"

# Window mode from the menu bar: 表示 → セリフ表示をウィンドウ化.
xdotool key alt+v
sleep 0.5
xdotool key w
sleep 1
xdotool key Return  # the next message goes to the message window
msg_window() { xdotool search --all --onlyvisible --pid "$pid" --name 'セリフ' 2>/dev/null | head -1; }
has_msg_window() { [[ -n $(msg_window) ]]; }
wait_for 5 has_msg_window
msg=$(msg_window)
check "the message window opens" test -n "$msg"
if [[ -n $msg ]]; then
  eval "$(xdotool getwindowgeometry --shell "$msg")"
  x0=$X y0=$Y
  xdotool mousemove $((X + 320)) $((Y + 120))
  sleep 0.3
  xdotool keydown shift mousedown 1
  for step in $(seq 1 10); do xdotool mousemove $((X + 320 - 5 * step)) $((Y + 120 - 8 * step)); sleep 0.05; done
  xdotool mouseup 1 keyup shift
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$msg")"
  x1=$X y1=$Y
  echo "message window at $x0,$y0, after the drag at $x1,$y1"
  check "a Shift-drag moves the message window" test "$x1,$y1" != "$x0,$y0"
  # The button is up: the bare pointer moves alone.
  for step in $(seq 1 10); do xdotool mousemove $((x1 + 300 + 10 * step)) $((y1 + 120 + 10 * step)); sleep 0.05; done
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$msg")"
  check "the drag ends with the button's release" test "$X,$Y" = "$x1,$y1"
fi

kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
kill "$wmpid" 2>/dev/null; wait "$wmpid" 2>/dev/null
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
EOF
