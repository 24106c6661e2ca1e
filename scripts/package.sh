#!/usr/bin/env bash
# Builds the Debian packages from the tracked files of this checkout (as a
# clean checkout has them), checks them with lintian, installs them with apt,
# checks the installed programs (the installed player plays the installed
# demo, headless) and removes them again.
#   scripts/package.sh [--keep]
# --keep leaves the packages installed. The .deb files stay in build/package/.
# The build compiles through ccache (shared with the other builds of this
# user), so a second package build takes a fraction of the first.
# Installing needs root (or sudo); it changes the machine until the removal.
set -euo pipefail
keep=false
[ "${1:-}" = --keep ] && keep=true
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh play package

version=$(sed -n 's/^project(Varnelo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
changelog=$(dpkg-parsechangelog -S Version)
if [ "$changelog" != "$version" ]; then
  echo "package: debian/changelog is at $changelog, the top CMakeLists.txt at $version" >&2
  exit 1
fi

# The source as a clean checkout has it: the tracked files, with their
# changes not yet committed. A fixed folder, so that ccache finds the same
# paths on the next run.
out=$root/build/package
src=$out/varnelo-$version
rm -rf "$out"
mkdir -p "$src"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$src"

export CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir 2>/dev/null || echo "$HOME/.cache/ccache")}
export CCACHE_BASEDIR=$src
jobs=${VARNELO_JOBS:-$(nproc)}
start=$(date +%s)
(cd "$src" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log" >&2; echo "package: dpkg-buildpackage failed (build/package/build.log)" >&2; exit 1; }
echo "package: built in $(( $(date +%s) - start )) s: $(cd "$out" && ls ./*.deb | tr '\n' ' ')"

changes=$(ls "$out"/varnelo_"$version"_*.changes)
# No errors and no warnings; each overridden tag says why in debian/*.lintian-overrides.
lintian --fail-on error,warning --tag-display-limit 0 "$changes" | tee "$out/lintian.log" ||
  { echo "package: lintian found problems (build/package/lintian.log)" >&2; exit 1; }

status=0
fail() {
  echo "package: $*" >&2
  status=1
}
alive() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}
# shellcheck source=scripts/installed-checks.sh
source=$root
. "$root/scripts/installed-checks.sh"

# Always stripped: the debugging symbols go to the -dbgsym packages.
for deb in "$out"/varnelo_"$version"_*.deb "$out"/varnelo-tools_"$version"_*.deb "$out"/varnelo-data_"$version"_all.deb; do
  x=$(mktemp -d)
  dpkg-deb -x "$deb" "$x"
  while IFS= read -r -d '' f; do
    if file -b "$f" | grep -q ELF && readelf -S "$f" | grep -q '\.debug_info'; then fail "$(basename "$deb"): ${f#"$x"} is not stripped"; fi
  done < <(find "$x" -type f -print0)
  rm -rf "$x"
done

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
installed_before=$(dpkg-query -W -f='${Status}' varnelo 2>/dev/null | grep -c 'install ok installed' || true)
work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/varnelo-package-XXXXXX")" && pwd -P)
player_pid=
cleanup() {
  if [ -n "$player_pid" ]; then kill -KILL "$player_pid" 2>/dev/null || true; wait "$player_pid" 2>/dev/null || true; fi
  rm -rf "$work"
  if ! $keep && [ "$installed_before" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq varnelo varnelo-tools varnelo-data >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "$out"/varnelo_"$version"_*.deb "$out"/varnelo-tools_"$version"_*.deb "$out"/varnelo-data_"$version"_all.deb \
  >"$out/install.log" 2>&1 ||
  { cat "$out/install.log" >&2; echo "package: apt install failed" >&2; exit 1; }

demo=/usr/share/varnelo/games/demo
for program in /usr/games/brisel /usr/games/wendrup /usr/bin/vrtool; do
  said=$("$program" --version) || fail "$program --version failed"
  [ "$said" = "$(basename "$program") $version" ] || fail "$program --version says '$said'"
done
desktop=/usr/share/applications/org.varnelo.Brisel.desktop
desktop-file-validate "$desktop" || fail "the installed desktop entry does not validate"
appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.varnelo.Brisel.metainfo.xml >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "the installed metainfo does not validate"; }
unexplained=$(grep -E '^[EWIP]: ' "$work/appstream.log" | grep -v -E ' (cid-contains-uppercase-letter) ' || true)
[ -z "$unexplained" ] || fail "appstreamcli --pedantic: $unexplained"

# A user of their own: settings, saves and the lock in the work folder.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/home/run VARNELO_REGISTRY_DIR=$work/home/registry
unset VARNELO_GAME
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$VARNELO_REGISTRY_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

check_routes /usr/bin/vrtool "$demo"
check_player_plays /usr/games/brisel "$demo"

# The window's class on an X screen is the one the desktop entry names, so
# that a dock puts the running player under the launcher's icon.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
# xwininfo names each window with its class: ("brisel" "Varnelo").
shown=$(xvfb-run -a bash -c '
  QT_QPA_PLATFORM=xcb /usr/games/brisel >/dev/null 2>&1 & pid=$!
  for _ in $(seq 100); do
    line=$(xwininfo -root -tree | grep -F "\"Varnelo" | grep -F "(\"brisel\"" | head -1)
    [ -n "$line" ] && break
    sleep 0.1
  done
  echo "$line"
  kill $pid; wait $pid 2>/dev/null || true' || true)
case "$shown" in
  *"(\"brisel\" \"$wm_class\")"*) ;;
  *) fail "the main window's class is not the desktop entry's '$wm_class': $shown" ;;
esac

[ $status = 0 ] && echo "package: built, lintian-clean, installed, played and checked"
exit $status
