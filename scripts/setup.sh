#!/usr/bin/env bash
# Installs every Debian package Varnelo needs to build, test and play.
# Idempotent: does nothing when all packages are already present.
# Works as root, or through sudo for a normal user.
set -euo pipefail

packages=(
  # toolchain and build
  build-essential cmake ninja-build pkg-config git ccache
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (libFuzzer comes with clang)
  clang libclang-rt-dev
  # windows, images, text
  qt6-base-dev libgl-dev
  # containers and PNG
  zlib1g-dev libpng-dev gzip
  # audio and music
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  # movies
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  # Japanese fonts
  fontconfig libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  # window tests under a real X server, fetching upstream test data
  xvfb xauth dpkg-dev ca-certificates
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm fetches upstream test files; a machine may already have its own Node.js.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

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
