# The checks of an installed Varnelo shared by scripts/check-install.sh (a
# cmake --install into a temporary prefix) and scripts/package.sh (the
# installed Debian package). Sourced: the caller gives fail, alive, $work,
# $source and a user of its own (HOME, XDG_*, VARNELO_REGISTRY_DIR), and
# kills $player_pid on its way out.

# check_routes VRTOOL DEMO: the installed vrtool plays every route of the
# installed demo as checked in.
check_routes() {
  local vrtool=$1 demo=$2 route name
  for route in "$source"/games/demo/playthrough/*.txt; do
    name=$(basename "$route" .txt)
    (cd "$work" && "$vrtool" run "$demo" --flags --input "$route") >"$work/$name.out" 2>"$work/$name.err" ||
      fail "vrtool run of $name ended with status $?"
    [ ! -s "$work/$name.err" ] || fail "vrtool run of $name: $(cat "$work/$name.err")"
    cmp -s "$work/$name.out" "${route%.txt}.expected" ||
      fail "vrtool run of $name: $(diff "${route%.txt}.expected" "$work/$name.out" | head -20)"
  done
}

# check_player_plays BRISEL DEMO: the installed player, given no game, plays
# the installed demo: it records the game it plays in the registry files as
# it starts, and keeps playing. Its sound goes to SDL's disk driver, so that
# the audio device opens as on a desktop.
check_player_plays() {
  local brisel=$1 demo=$2
  (cd "$work" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
     exec "$brisel" -D) >"$work/brisel.out" 2>"$work/brisel.err" &
  player_pid=$!
  for _ in $(seq 600); do
    grep -rqF "$demo" "$VARNELO_REGISTRY_DIR" 2>/dev/null && break
    alive "$player_pid" || break
    sleep 0.1
  done
  if ! grep -rqF "$demo" "$VARNELO_REGISTRY_DIR" 2>/dev/null; then
    fail "the installed brisel did not play $demo: $(cat "$work/brisel.err")"
  fi
  # Let it play the title, its music started, for a moment; then end it as a
  # session's end or kill does, with SIGTERM.
  sleep 2
  if alive "$player_pid"; then
    kill -TERM "$player_pid"
    for _ in $(seq 200); do
      alive "$player_pid" || break
      sleep 0.1
    done
    if alive "$player_pid"; then
      fail "the installed brisel did not end on SIGTERM"
      kill -KILL "$player_pid"
    fi
    wait "$player_pid" 2>/dev/null || true
  else
    fail "the installed brisel ended early: $(cat "$work/brisel.err")"
  fi
  player_pid=
  [ -s "$work/audio.raw" ] || fail "the installed brisel played no sound: $(grep 'sound' "$work/brisel.err")"
  ! grep -q "no sound or movies" "$work/brisel.err" ||
    fail "the installed brisel did not load its media module: $(grep 'no sound or movies' "$work/brisel.err")"
  grep -q "^brisel: debug log: $XDG_DATA_HOME/varnelo/" "$work/brisel.err" ||
    fail "the debug log is not in the user's data folder: $(head -3 "$work/brisel.err")"
}
