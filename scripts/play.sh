#!/usr/bin/env bash
# Sets up, builds and plays the bundled demo game (or the game folder given
# with --game DIR; other arguments go to the player). Wendrup, the updater,
# is built beside it: build/release/updater/wendrup.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELO_TESTS=OFF >/dev/null
cmake --build "$build" --target brisel vrtool wendrup
exec "$build/player/brisel" "$@"
