#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks it as a user meets it:
# the programs answer --version, the installed player finds the demo beside
# it and plays it without writing into it, the installed vrtool plays the
# demo's routes to their checked-in transcripts, and the desktop entry, the
# metainfo, the icons and the manual pages are in place and pass their
# checkers. Usage: scripts/check-install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
app_id=org.varnelo.Brisel

work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/varnelo-install-XXXXXX")" && pwd -P)
player_pid=
cleanup() {
  if [ -n "$player_pid" ]; then kill -KILL "$player_pid" 2>/dev/null || true; wait "$player_pid" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

status=0
fail() {
  echo "check-install: $*" >&2
  status=1
}
# A process that runs, not one that ended and waits to be reaped.
alive() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}
need() {
  command -v "$1" >/dev/null || { echo "check-install: $1 is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
}
for tool in appstreamcli desktop-file-validate man; do need "$tool"; done
# shellcheck source=scripts/installed-checks.sh
. "$source/scripts/installed-checks.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
share=$prefix/share
demo=$share/varnelo/games/demo

# What is installed where.
for file in bin/brisel bin/wendrup bin/vrtool \
            "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            share/man/man6/brisel.6 share/man/man6/wendrup.6 share/man/man1/vrtool.1 \
            share/varnelo/games/demo/SYSCFG.TXT; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 48 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [ ! -f "$icon" ]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  # The PNG header's width and height.
  dims=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
  expected=$(printf '%08x%08x' "$size" "$size")
  [ "$dims" = "$expected" ] || fail "the ${size}x${size} icon is $dims"
done
# The media module the player loads with its first sound or movie: one, in
# the library folder's own "varnelo" folder.
modules=$(find "$prefix" -name varnelo-media.so -printf '%P\n')
case "$modules" in
  lib*/varnelo/varnelo-media.so) ;;
  *) fail "the media module is installed as '$modules', not once below lib*/varnelo/" ;;
esac
# Only the game's files: none of the build's own beside them.
stray=$(find "$demo" \( -name 'CMakeFiles' -o -name '*.cmake' -o -name 'make_demo_*' -o -name '*.utf8' \) -print)
[ -z "$stray" ] || fail "build files installed with the demo: $stray"

# Installed with --strip, every program and the media module lose their
# symbol tables (and debugging sections with them).
cmake --install "$build" --prefix "$work/stripped" --strip >"$work/install-strip.log"
while IFS= read -r -d '' f; do
  if readelf -S "$f" | grep -qE '\.symtab|\.debug_info'; then fail "cmake --install --strip left ${f#"$work/stripped/"} unstripped"; fi
done < <(find "$work/stripped" -type f \( -path '*/bin/*' -o -name '*.so' \) -print0)
rm -rf "$work/stripped"

for program in brisel wendrup vrtool; do
  said=$("$prefix/bin/$program" --version) || fail "$program --version failed"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
done

# The checkers of desktops and software centres.
desktop-file-validate "$share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
# Pedantic, but for the rules the metainfo says it does not follow, and why.
appstreamcli validate --pedantic --no-net "$share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }
unexplained=$(grep -E '^[EWIP]: ' "$work/appstream.log" | grep -v -E ' (cid-contains-uppercase-letter) ' || true)
[ -z "$unexplained" ] || fail "appstreamcli --pedantic: $unexplained"
grep -qF "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo names no release $version"
grep -qx 'StartupWMClass=Varnelo' "$share/applications/$app_id.desktop" ||
  fail "the desktop entry does not name the window's class"
[ -f "$share/varnelo/screenshots/demo-title.png" ] || fail "the screenshot is not installed"
for page in "$share"/man/man*/*; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The installed demo is read-only, as below /usr, and must stay as installed.
chmod -R a-w "$demo"
snapshot() {
  (cd "$demo" && find . -printf '%p %y %s %m %T@\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}
before=$(snapshot)

# A user of their own: settings, saves and the lock in the work folder.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/home/run VARNELO_REGISTRY_DIR=$work/home/registry
unset VARNELO_GAME
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$VARNELO_REGISTRY_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

check_routes "$prefix/bin/vrtool" "$demo"
check_player_plays "$prefix/bin/brisel" "$demo"

after=$(snapshot)
[ "$before" = "$after" ] || fail "the installed demo changed: $(diff <(echo "$before") <(echo "$after") | head -20)"

[ $status = 0 ] && echo "check-install: installed into a temporary prefix and checked"
exit $status
