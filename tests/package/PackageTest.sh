#!/usr/bin/env bash
# The Debian package: built from the build folder as scripts/package builds
# it, free of lintian errors, holding exactly what `cmake --install` puts in
# place, and working once unpacked into a scratch root: the companion
# command makes and lists a catalogue, the program starts offscreen and
# closes on a quit signal with its settings written.
#   PackageTest.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/package/jukora-cataloger_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] || { ls "$scratch/package"; fail "no package"; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# lintian: every error fails the test; the other tags are shown.
lint=$(lintian --fail-on error "$deb" 2>&1) || { echo "$lint"; fail "lintian reports errors"; }
grep -v "running with root privileges" <<<"$lint" || true

# The package's files are the installed ones, under /usr.
DESTDIR="$scratch/installed" cmake --install "$build" --prefix /usr >/dev/null
diff <(cd "$scratch/installed" && find . ! -type d | sed 's|^\./|/|' | sort) \
     <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort) ||
  fail "the package does not hold exactly the installed files"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends misses the Qt libraries"
file -L "$scratch/installed/usr/bin/jukora-catalog" >/dev/null

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for binary in "$root/usr/bin/JukoraCataloger" "$root/usr/bin/jukora-catalog"; do
  ! readelf -S "$binary" | grep -q '\.debug_info' || fail "$binary is not stripped"
done
# The metainfo with the desktop entry it launches, as a software centre
# reads them from the installed tree.
appstreamcli validate-tree --no-net --explain "$root" || fail "appstreamcli validate-tree"
grep -qx "Exec=/usr/bin/JukoraCataloger" "$root/usr/share/applications/jukora-cataloger.desktop" ||
  fail "the desktop entry does not start /usr/bin/JukoraCataloger"

# The installed programs, with a home of their own.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cli="$root/usr/bin/jukora-catalog"
"$cli" new "$scratch/mine.mdb" || fail "jukora-catalog new"
# A new catalogue lists its root row alone.
listing=$("$cli" --catalog "$scratch/mine.mdb" list) || fail "jukora-catalog list"
[ "$listing" = "$(printf '00000000000000000\t \t\t\t\t\t\t\t')" ] ||
  { echo "$listing" | cat -A; fail "jukora-catalog list of a new catalogue"; }
# The settings' catalogue comes from the packaged template.
"$cli" list >/dev/null || fail "jukora-catalog list of the template's copy"
[ -f "$XDG_DATA_HOME/JukoraCataloger/FileCatalog.mdb" ] || fail "the template was not copied"

rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
"$root/usr/bin/JukoraCataloger" >"$scratch/app.log" 2>&1 &
app=$!
for _ in $(seq 200); do
  [ -f "$XDG_DATA_HOME/JukoraCataloger/FileCatalog.mdb" ] && break
  kill -0 $app 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 $app 2>/dev/null || { cat "$scratch/app.log"; fail "the program did not stay up"; }
kill -TERM $app
status=0
wait $app || status=$?
app=""
[ $status -eq 0 ] || { cat "$scratch/app.log"; fail "the program ended with $status on SIGTERM"; }
[ -f "$XDG_CONFIG_HOME/JukoraCataloger/JukoraCataloger.INI" ] || fail "the program wrote no settings"
echo "the installed package works"
