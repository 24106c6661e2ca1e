#!/usr/bin/env bash
# Fetches upstream test files into DIR (cached): each Debian package is
# downloaded with apt-get download and unpacked with dpkg -x, each npm package
# is taken with npm pack and unpacked with tar; nothing is installed.
# Usage: fetch-testdata.sh DIR
set -euo pipefail
dest=${1:?usage: fetch-testdata.sh DIR}
mkdir -p "$dest"

# package  folder-name
packages=(
  "librust-flate2-dev flate2"
  "golang-1.19-src go-src"
  "golang-golang-x-image-dev go-x-image"
  "alsa-utils alsa-utils"
  "openttd-openmsx openmsx"
)

# npm package  folder-name
npm_packages=(
  "bmp-js bmp-js"
)

fetch() {
  local pkg=$1 name=$2
  [ -f "$dest/$name/.done" ] && return 0
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  # apt-get download needs package lists; refresh them once if it fails.
  if ! (cd "$work" && apt-get download "$pkg" >/dev/null 2>&1); then
    if [ "$(id -u)" -eq 0 ]; then apt-get update -qq; else sudo apt-get update -qq; fi
    (cd "$work" && apt-get download "$pkg" >/dev/null 2>&1)
  fi
  rm -rf "$dest/$name"
  dpkg -x "$work"/*.deb "$dest/$name"
  touch "$dest/$name/.done"
}

fetch_npm() {
  local pkg=$1 name=$2
  [ -f "$dest/$name/.done" ] && return 0
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  (cd "$work" && npm pack --silent "$pkg" >/dev/null)
  rm -rf "$dest/$name"
  mkdir -p "$dest/$name"
  tar -xzf "$work"/*.tgz -C "$dest/$name"
  touch "$dest/$name/.done"
}

for entry in "${packages[@]}"; do
  # shellcheck disable=SC2086
  fetch $entry
done
for entry in "${npm_packages[@]}"; do
  # shellcheck disable=SC2086
  fetch_npm $entry
done
