#!/usr/bin/env bash
# Edits a copy of a game in Neovim (headless) with vrtool lsp as its
# language server: opens a script, types an error, reads the diagnostic and
# goes to a definition (scripts/nvim-lsp-check.lua). Needs Debian's neovim
# (scripts/setup.sh author).
# Usage: scripts/nvim-lsp-check.sh VRTOOL GAME_DIR
set -euo pipefail
vrtool=$(realpath "${1:?usage: scripts/nvim-lsp-check.sh VRTOOL GAME_DIR}")
source_game=${2:?usage: scripts/nvim-lsp-check.sh VRTOOL GAME_DIR}
command -v nvim >/dev/null || { echo "nvim-lsp-check: nvim is missing (scripts/setup.sh author installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_game" "$work/game"
export VRTOOL=$vrtool GAME=$work/game HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
timeout 60 nvim --headless --clean -n -u NONE -i NONE \
  -c "luafile $(dirname "$0")/nvim-lsp-check.lua" 2>&1 | tr -d '\r'
