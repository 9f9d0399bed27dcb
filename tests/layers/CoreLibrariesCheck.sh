#!/usr/bin/env bash
# Fails when a core library reaches for the window system: a symbol of Qt
# Widgets in any core library, a symbol of Qt Gui in one other than the print
# library, or libQt6Widgets among what the companion command loads. Then runs
# the companion command with no display at all.
#   CoreLibrariesCheck.sh WIDGETS_SO GUI_SO CLI PRINT_LIB_OR_- CORE_LIB...
set -euo pipefail
widgets_so=$1 gui_so=$2 cli=$3 print_lib=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

exported() { nm -D --defined-only "$1" | awk 'NF >= 3 {sub(/@.*/, "", $3); print $3}' | sort -u; }
needed() { nm -u "$1" | awk '$1 == "U" {print $2}' | sort -u; }
exported "$widgets_so" > "$work/widgets"
exported "$gui_so" > "$work/gui"

# Prints the symbols of library $1 that the export list $2 defines.
reaches() { needed "$1" | comm -12 - "$2" | c++filt | awk 'NR <= 5'; }

complain() {
    echo "FAIL: $1" >&2
    sed 's/^/    /' <<<"$2" >&2
    failed=1
}

for lib in "$@"; do
    found=$(reaches "$lib" "$work/widgets")
    [ -z "$found" ] || complain "$(basename "$lib") uses Qt Widgets" "$found"
    found=$(reaches "$lib" "$work/gui")
    [ -z "$found" ] || complain "$(basename "$lib") uses Qt Gui (only the print library may)" "$found"
done
if [ "$print_lib" != "-" ]; then
    found=$(reaches "$print_lib" "$work/widgets")
    [ -z "$found" ] || complain "$(basename "$print_lib") uses Qt Widgets" "$found"
fi

if ldd "$cli" | grep -q 'libQt6Widgets'; then
    complain "$(basename "$cli") loads libQt6Widgets" "$(ldd "$cli" | grep -i qt6)"
fi

# No display, no platform plugin chosen: the companion command must not care.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" "$@"; }
catalog="$work/catalog.mdb"
if ! out=$(headless --catalog "$catalog" new "$catalog" 2>&1 && headless --catalog "$catalog" list 2>&1); then
    complain "$(basename "$cli") fails without a display" "$out"
fi

[ "$failed" -eq 0 ] && echo "core libraries: $# checked, no window system in them"
exit "$failed"
