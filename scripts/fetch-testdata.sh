#!/usr/bin/env bash
# Fetches upstream test files from Debian packages into DIR (cached): each
# package is downloaded with apt-get download and unpacked with dpkg -x, never
# installed. Usage: fetch-testdata.sh DIR
set -euo pipefail
dest=${1:?usage: fetch-testdata.sh DIR}
mkdir -p "$dest"

# package  folder-name
packages=(
  "librust-flate2-dev flate2"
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

for entry in "${packages[@]}"; do
  # shellcheck disable=SC2086
  fetch $entry
done
