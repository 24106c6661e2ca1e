#!/usr/bin/env bash
# The house rules that need no build, in seconds: the C++ layout
# (.clang-format), the one-way library tree (check-layers.sh) and the commit
# subjects since the last release ("area: what changed", at most 72
# characters). .ci/run runs it before the tests. Exit status 1 when a rule
# is broken, with what broke it on standard error.
# Usage: scripts/lint.sh          all three
#        scripts/lint.sh format   one of format, layers, subjects
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh lint

# Releases are tagged vMAJOR.MINOR.PATCH. Before the first tag, subjects are
# checked from the first commit after this one, the last that broke the rule.
readonly kSubjectsBase=56298c4
readonly kSubjectLimit=72
# "area: what changed"; several areas are separated by ", ".
readonly kSubjectForm='^[A-Za-z0-9_.+/-]+(, [A-Za-z0-9_.+/-]+)*: [^ ]'

# The tree's C++ files, tracked ones (new ones too, before their commit).
cxx_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

check_format() {
  command -v clang-format >/dev/null || { echo "format: clang-format is missing" >&2; return 1; }
  # Each file's first place that differs, "FILE:LINE:COLUMN" (grep writes a
  # line at a time, so parallel batches do not mix their lines).
  local places
  places=$(cxx_files | xargs -0 -P "$(nproc)" -n 32 sh -c \
             'clang-format --dry-run -Werror "$@" 2>&1 | grep --line-buffered -o "^[^ :]*:[0-9]*:[0-9]*: error"' sh |
           sed 's/: error$//' | sort -t: -k1,1 -k2,2n -k3,3n | awk -F: '!seen[$1]++' || true)
  if [ -n "$places" ]; then
    # clang-format 14 is Debian 12's; another version may lay out differently.
    head -40 <<<"$places" | sed 's/$/: not as .clang-format lays it out/' >&2
    echo "format: $(wc -l <<<"$places") files differ ($(clang-format --version | grep -o 'version [0-9.]*'));" \
         "to lay them out: git ls-files '*.cpp' '*.h' | xargs clang-format -i" >&2
    return 1
  fi
  echo "format: as .clang-format lays it out"
}

check_layers() {
  bash scripts/check-layers.sh .
}

check_subjects() {
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "subjects: not a git work tree, not checked"
    return 0
  fi
  local base
  base=$(git describe --tags --abbrev=0 --match 'v[0-9]*' 2>/dev/null || true)
  [ -z "$base" ] && base=$kSubjectsBase
  if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    # A shallow clone: the commits it has.
    echo "subjects: $base is not in this clone; checking the commits it has" >&2
    base=
  fi
  local bad=0 hash subject
  while IFS=' ' read -r hash subject; do
    if [ ${#subject} -gt $kSubjectLimit ]; then
      echo "$hash \"$subject\": ${#subject} characters, more than $kSubjectLimit" >&2
      bad=1
    elif ! [[ $subject =~ $kSubjectForm ]]; then
      echo "$hash \"$subject\": not \"area: what changed\"" >&2
      bad=1
    fi
  done < <(git log --no-merges --format='%h %s' ${base:+"$base"..}HEAD)
  [ $bad = 0 ] && echo "subjects: \"area: what changed\" since ${base:-the first commit here}"
  return $bad
}

checks=("$@")
[ ${#checks[@]} -eq 0 ] && checks=(format layers subjects)
status=0
for check in "${checks[@]}"; do
  case $check in
    format) check_format || status=1 ;;
    layers) check_layers || status=1 ;;
    subjects) check_subjects || status=1 ;;
    *) echo "lint: unknown check '$check' (format, layers, subjects)" >&2; exit 2 ;;
  esac
done
exit $status
