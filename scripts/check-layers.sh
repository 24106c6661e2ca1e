#!/usr/bin/env bash
# Checks that the libraries form a one-way tree: every project header a
# source file includes must come from its own folder or from one the table
# below lets it use, and no Qt Widgets header is included below the windows.
# Every include form counts: "name.h" beside the file, "../x/name.h",
# "engine/x/name.h" and <engine/x/name.h> from the source root.
# Usage: scripts/check-layers.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

# folder (longest match wins)   folders it may include, besides its own
rules='
common/platform        -
common/system          common/platform
engine/images          common
engine/render          common engine/images
engine/persist         common
engine/media           common engine/images
engine/translation     common
engine/pad             common
engine/script/core     common engine/persist
engine/script          common engine/script/core engine/images engine/render engine/persist engine/media
engine/ui              common engine
tools/vrtool/lint      common engine/images engine/persist engine/script
tools/vrtool           common engine tools/vrtool/lint
player                 common engine tools/vrtool/lint
updater                common
games/demo             common engine/images
'

# Files below these folders may not include Qt Widgets (the player's and the
# updater's windows live above them). The exceptions are the files of
# vr_system_widgets (the QMessageBox shower of the message boxes, the folder
# dialog and window placement), a library of its own that the programs link.
no_widgets='common engine/images engine/render engine/persist engine/media engine/script'
widgets_allowed='common/system/message_box_qt.h common/system/message_box_qt.cpp common/system/desktop_windows.cpp'

# The class headers of Qt Widgets, when Qt is there to ask.
widget_headers=
qt_headers=$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || true)
[ -n "$qt_headers" ] && [ -d "$qt_headers/QtWidgets" ] && widget_headers="$qt_headers/QtWidgets"

find common engine tools player updater games -name '*.h' -o -name '*.cpp' | sort |
awk -v rules="$rules" -v no_widgets="$no_widgets" -v widgets_allowed="$widgets_allowed" \
    -v widget_dir="$widget_headers" '
function exists(path,   line, r) {
    r = (getline line < path)
    if (r >= 0) close(path)
    return r >= 0
}
# "a/b/../c/./d.h" as "a/c/d.h"; "" when it climbs out of the root.
function normal(path,   n, parts, i, out, depth, stack) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (depth == 0) return ""; --depth; continue }
        stack[++depth] = parts[i]
    }
    out = ""
    for (i = 1; i <= depth; ++i) out = out (i > 1 ? "/" : "") stack[i]
    return out
}
function dir_of(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "" }
# The folder of the longest rule that holds `path`.
function rule_of(path,   i, best) {
    best = ""
    for (i = 1; i <= nrules; ++i) {
        if (index(path, folder[i] "/") == 1 && length(folder[i]) > length(best)) best = folder[i]
    }
    return best
}
function under(path, prefix) { return index(path, prefix "/") == 1 }
BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; ++i) {
        if (split(lines[i], f, " ") < 2) continue
        folder[++nrules] = f[1]
        allowed[f[1]] = ""
        for (j = 2; j in f; ++j) if (f[j] != "-") allowed[f[1]] = allowed[f[1]] " " f[j]
    }
    nplain = split(no_widgets, plain, " ")
    split(widgets_allowed, list, " ")
    for (i in list) widget_exception[list[i]] = 1
    status = 0
}
{
    file = $0
    own = rule_of(file)
    if (own == "") next
    here = dir_of(file)
    checks_widgets = !(file in widget_exception)
    if (checks_widgets) {
        checks_widgets = 0
        for (i = 1; i <= nplain; ++i) if (under(file, plain[i])) checks_widgets = 1
    }
    while ((getline line < file) > 0) {
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
        quoted = substr(line, 1, 1) == "\""
        name = substr(line, 2)
        cut = index(name, quoted ? "\"" : ">")
        if (cut == 0) continue
        name = substr(name, 1, cut - 1)

        if (checks_widgets && widget_dir != "") {
            if (name ~ /^QtWidgets(\/|$)/ || (name !~ /\// && exists(widget_dir "/" name))) {
                printf "%s includes <%s>, a Qt Widgets header, below the windows\n", file, name > "/dev/stderr"
                status = 1
            }
        }

        # Which project file it names: beside the includer first (for the
        # quoted form, as the compiler looks), then from the source root.
        target = ""
        if (quoted) {
            candidate = normal((here == "" ? "" : here "/") name)
            if (candidate != "" && exists(candidate)) target = candidate
        }
        if (target == "") {
            candidate = normal(name)
            if (candidate != "" && candidate ~ /\// && exists(candidate)) target = candidate
        }
        if (target == "") continue  # a system or generated header

        ok = 0
        if (under(target, own)) {
            # A folder below its own that has a rule of its own is a library of its own.
            inner = rule_of(target)
            ok = inner == own
        }
        if (!ok) {
            na = split(allowed[own], prefixes, " ")
            for (i = 1; i <= na; ++i) if (under(target, prefixes[i])) ok = 1
        }
        if (!ok) {
            shown = target == name ? name : name " (" target ")"
            printf "%s includes %s, which its library may not use\n", file, shown > "/dev/stderr"
            status = 1
        }
    }
    close(file)
}
END {
    if (status == 0) print "library layers: one-way"
    exit status
}'
