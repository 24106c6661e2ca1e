#!/usr/bin/env bash
# Fetches one source of upstream test files into DIR/SOURCE (cached): its
# Debian package is downloaded with apt-get download and unpacked with
# dpkg -x; nothing is installed. Each source is fetched by its own CTest
# fixture (tests/CMakeLists.txt), which only the tests reading its files
# require. A failure names the source, the package, what the tests wanted
# from it and the tool's own message, and exits non-zero.
# Usage: fetch-testdata.sh DIR SOURCE
set -euo pipefail
usage="usage: fetch-testdata.sh DIR SOURCE"
dest=${1:?$usage}
name=${2:?$usage}

# source  Debian package  what the tests read from it
declare -A packages=(
  [flate2]=librust-flate2-dev
  [go-src]=golang-1.19-src
  [go-x-image]=golang-golang-x-image-dev
  [alsa-utils]=alsa-utils
  [openmsx]=openttd-openmsx
)
declare -A wanted=(
  [flate2]="the gzip streams of flate2's tests (usr/share/cargo/registry/flate2-1.0.25/tests)"
  [go-src]="PngSuite and Go's damaged PNGs (usr/share/go-1.19/src/image/png/testdata)"
  [go-x-image]="Go's x/image BMPs and their PNG twins (usr/share/gocode/src/golang.org/x/image/testdata)"
  [alsa-utils]="ALSA's test voice (usr/share/sounds/alsa/Front_Center.wav)"
  [openmsx]="OpenMSX's MIDI tunes (usr/share/games/openttd/baseset/openmsx)"
)

if [ -z "${packages[$name]+set}" ]; then
  echo "fetch-testdata: unknown source '$name' (${!packages[*]})" >&2
  exit 2
fi
pkg=${packages[$name]}
[ -f "$dest/$name/.done" ] && exit 0

fail() {
  echo "fetch-testdata: cannot fetch ${wanted[$name]} for the tests that need '$name':" >&2
  echo "  $1" >&2
  sed 's/^/  | /' "$work/log" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dest"
# apt-get download needs package lists; refresh them once if it fails.
if ! (cd "$work" && apt-get download "$pkg" >"$work/log" 2>&1); then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq >"$work/log" 2>&1 || fail "apt-get update failed (needed to find Debian package $pkg)"
  (cd "$work" && apt-get download "$pkg" >"$work/log" 2>&1) ||
    fail "apt-get download $pkg failed (Debian package $pkg from the archive apt is set up for)"
fi
debs=("$work"/*.deb)
[ -f "${debs[0]}" ] || fail "apt-get download $pkg gave no .deb file"
rm -rf "${dest:?}/$name"
dpkg -x "${debs[0]}" "$dest/$name" >"$work/log" 2>&1 || fail "dpkg -x of ${debs[0]##*/} failed"
touch "$dest/$name/.done"
