#!/usr/bin/env bash
# The main window's resident memory over catalogues of growing size against
# an empty one: the program runs from a folder of its own with the catalogue
# beside it, and its memory is read once it has settled (no change for 2 s).
#   bench/window-memory.sh BUILD_DIR [TRACKS ...]
set -euo pipefail
build=${1:?usage: window-memory.sh BUILD_DIR [TRACKS ...]}
shift
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 10000 99999 1000000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

settled_rss() {  # pid -> "rss_kib hwm_kib" once VmRSS holds still
  local pid=$1 last=-1 same=0 rss
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)
    if [ "$rss" = "$last" ]; then same=$((same + 1)); else same=0; last=$rss; fi
    if [ $same -ge 8 ]; then
      awk '/^VmRSS/ {r=$2} /^VmHWM/ {h=$2} END {print r, h}' /proc/"$pid"/status
      return
    fi
    sleep 0.25
  done
  echo "the program ended" >&2
  return 1
}

run() {  # tracks -> prints its line
  local tracks=$1 dir=$work/$1
  mkdir -p "$dir"
  cp "$build/JukoraCataloger" "$dir/"
  if [ "$tracks" -eq 0 ]; then
    "$build/jukora-catalog" new "$dir/FileCatalog.mdb"
  else
    "$build/bench/MakeBenchCatalogue" "$dir/FileCatalog.mdb" "$tracks"
  fi
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$dir/JukoraCataloger" >/dev/null 2>&1 &
  local pid=$!
  read -r rss hwm < <(settled_rss $pid)
  kill $pid
  wait $pid 2>/dev/null || true
  echo "$tracks $rss $hwm"
}

read -r _ empty_rss empty_hwm < <(run 0)
printf '%10s %12s %12s %14s %12s\n' tracks rss_MiB peak_MiB over_empty_MiB bytes_per_row
printf '%10s %12.1f %12.1f %14s %12s\n' 0 "$(echo "$empty_rss/1024" | bc -l)" "$(echo "$empty_hwm/1024" | bc -l)" - -
for n in "${sizes[@]}"; do
  read -r _ rss hwm < <(run "$n")
  printf '%10s %12.1f %12.1f %14.1f %12.0f\n' "$n" "$(echo "$rss/1024" | bc -l)" "$(echo "$hwm/1024" | bc -l)" \
    "$(echo "($rss-$empty_rss)/1024" | bc -l)" "$(echo "($rss-$empty_rss)*1024/$n" | bc -l)"
done
