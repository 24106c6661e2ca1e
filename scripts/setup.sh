#!/usr/bin/env bash
# Installs the Debian packages Varnelo needs, by group:
#   play        building and playing (toolchain, Qt, codecs, audio, movies,
#               fonts; the demo's build also uses iconv, which libc brings);
#               the default when no group is named
#   test        the test suite (GoogleTest and the checkers of the installed
#               files; upstream test files come with apt-get download, which
#               apt itself brings)
#   bench       the benchmarks (Google Benchmark; ONScripter, another engine,
#               and Xvfb for the paired start-up runs; FluidSynth's own
#               program for the paired music runs)
#   fuzz        the fuzz targets (clang with libFuzzer) and the replay of
#               their corpora under valgrind (scripts/valgrind-corpus.sh)
#   lint        scripts/lint.sh (clang-format 14, git)
#   screenshot  the player on a virtual X screen (Xvfb)
#   desktop     the player under a real X server with a window manager,
#               driven by xdotool (scripts/check-desktop.sh)
#   wayland     the window tests under a Wayland compositor (weston's
#               headless backend, Qt's wayland platform)
#   package     the Debian packages and their checks (debhelper, lintian;
#               Xvfb and xwininfo for the window's class)
#   author      the author's tools: Neovim, for the language server's
#               client test, and Graphviz, which lays out vrtool graph's maps
# e.g. scripts/setup.sh play test. Idempotent: does nothing when all packages
# are already present. Works as root, or through sudo for a normal user.
set -euo pipefail

declare -A groups
groups[play]="
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-private-dev libgl-dev
  zlib1g-dev libpng-dev gzip
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  fontconfig libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  libgettextpo-dev"
# GoogleTest and gettext's msgfmt and msgmerge (the translation tools are
# checked against them); upstream test files are Debian packages fetched with apt-get
# download and unpacked with dpkg -x (both always there); the installed
# metainfo, man pages and desktop entries are checked by appstreamcli,
# man --warnings (groff), desktop-file-validate and started by gio launch as a
# desktop would. The music level is measured with both General MIDI
# soundfonts the player looks for (FluidR3 and TimGM6mb).
groups[test]="libgtest-dev libgmock-dev gettext
  appstream man-db groff-base desktop-file-utils libglib2.0-bin fluid-soundfont-gm"
groups[bench]="libbenchmark-dev onscripter xvfb python3 fluidsynth gettext"
groups[fuzz]="clang libclang-rt-dev valgrind"
groups[lint]="clang-format git"
groups[screenshot]="xvfb xauth python3"
groups[desktop]="xvfb xauth openbox xdotool x11-utils"
groups[wayland]="weston qt6-wayland"
groups[package]="debhelper lintian dpkg-dev file binutils xvfb xauth x11-utils
  desktop-file-utils appstream"
groups[author]="neovim graphviz"

wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=(play)

missing=()
for group in "${wanted[@]}"; do
  if [ -z "${groups[$group]+set}" ]; then
    echo "setup: unknown group '$group' (${!groups[*]})" >&2
    exit 2
  fi
  for p in ${groups[$group]}; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
