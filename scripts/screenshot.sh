#!/usr/bin/env bash
# Plays a game on a virtual X screen (Xvfb) with the real player window and
# saves what the screen shows after a few seconds as a PNG.
#   scripts/screenshot.sh OUT.png [SECONDS] [player arguments...]
# Without player arguments the demo game plays; its title with the choice
# window is on screen after about a second.
set -euo pipefail
out=$(realpath -m "${1:?usage: screenshot.sh OUT.png [SECONDS] [player arguments]}")
seconds=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" play screenshot
brisel=${BRISEL:-$root/build/release/player/brisel}
if [[ ! -x $brisel ]]; then
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELO_TESTS=OFF >/dev/null
  cmake --build "$root/build/release" --target brisel
fi
fb=$(mktemp -d)
trap 'rm -rf "$fb"' EXIT
# The player plays in a home of its own: settings, saves and a window place
# kept by normal play (which could put the window half off this screen) are
# not read, and nothing of this run is kept.
export VARNELO_REGISTRY_DIR=$fb/registry XDG_CONFIG_HOME=$fb/config XDG_DATA_HOME=$fb/data
# The frame buffer file of screen 0 is $fb/Xvfb_screen0, in XWD format.
xvfb-run -a -s "-screen 0 800x600x24 -fbdir $fb" bash -c '
  export XDG_RUNTIME_DIR=$(mktemp -d) QT_QPA_PLATFORM=xcb
  "$0" "$@" & pid=$!
  sleep '"$seconds"'
  cp "'"$fb"'/Xvfb_screen0" "'"$fb"'/shot.xwd"
  kill $pid; wait $pid 2>/dev/null || true' "$brisel" "$@"
python3 "$root/scripts/xwd_to_png.py" "$fb/shot.xwd" "$out"
echo "screenshot: $out"
