#!/usr/bin/env bash
# Checks that the libraries form a one-way tree: every project header a
# source file includes must come from its own folder or from one the table
# below lets it use. Usage: scripts/check-layers.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

# folder (longest match wins)   folders it may include, besides its own
rules='
common/platform     -
common/system       common/platform
engine/images       common
engine/render       common engine/images
engine/persist      common
engine/media        common engine/images
engine/script/core  common engine/persist
engine/script       common engine/script/core engine/images engine/render engine/persist engine/media
engine/ui           common engine
'

status=0
while IFS= read -r file; do
  # The rule of the longest folder that holds the file.
  rule=$(awk -v f="$file" 'NF >= 2 && index(f, $1 "/") == 1 { if (length($1) > best) { best = length($1); r = $0 } }
                           END { print r }' <<<"$rules")
  [ -z "$rule" ] && continue
  read -r own allowed <<<"$rule"
  while IFS= read -r inc; do
    ok=0
    for prefix in "$own" $allowed; do
      [ "$prefix" = "-" ] && continue
      case "$inc" in "$prefix"/*) ok=1 ;; esac
    done
    # A folder below its own that has a rule of its own is a library of its own.
    if [ $ok = 1 ] && [ "$inc" != "${inc#"$own"/}" ]; then
      inner=$(awk -v f="$inc" 'NF >= 2 && index(f, $1 "/") == 1 { if (length($1) > best) { best = length($1); r = $1 } }
                               END { print r }' <<<"$rules")
      if [ "$inner" != "$own" ]; then
        ok=0
        for prefix in $allowed; do case "$inc" in "$prefix"/*) ok=1 ;; esac; done
      fi
    fi
    if [ $ok = 0 ]; then
      echo "$file includes $inc, which its library may not use" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\(\(common\|engine\)\/[^"]*\)".*/\1/p' "$file")
done < <(find common engine -name '*.h' -o -name '*.cpp' | sort)

[ $status = 0 ] && echo "library layers: one-way"
exit $status
