#!/usr/bin/env bash
# Drives jukora-catalog's bash completion through an interactive bash, as a
# Tab press does: COMP_WORDS and COMP_CWORD set, the proposals read back.
#   CompletionTest.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/albums" "$scratch/home"
touch "$scratch/music.mdb" "$scratch/mine.INI"
cd "$scratch"

status=0
# expect "WORDS..." "PROPOSALS" : the last word is the one being completed.
expect() {
  local words=$1 want=$2 got
  got=$(HOME="$scratch/home" bash --norc -i -c '
    source "$1"
    read -r -a COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$2 COMP_POINT=${#2}
    _jukora_catalog
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' - "$completion" "$words" 2>/dev/null)
  if [ "${got% }" != "$want" ]; then
    echo "[$words] proposes '${got% }', expected '$want'"; status=1
  fi
}

expect "jukora-catalog pr" "print"
expect "jukora-catalog --c" "--catalog"
expect "jukora-catalog --catalog mu" "music.mdb"
expect "jukora-catalog --settings mine.INI --catalog music.mdb li" "list"
expect "jukora-catalog print --d" "--default-printer --desc"
expect "jukora-catalog print --sort " "1 2 3 4 5 6 7 8 9"
expect "jukora-catalog print --pdf mu" "music.mdb"
expect "jukora-catalog list --sort 2 --" "--desc --help --sort"
expect "jukora-catalog album --to a" "albums"
expect "jukora-catalog new mu" "music.mdb"
expect "jukora-catalog copy music.mdb m" "mine.INI music.mdb"
expect "jukora-catalog help de" "delete-disc"
expect "jukora-catalog scan --local " ""
expect "jukora-catalog scan --" "--all-audio --cd --drive --help --local --name --rescan --rich-tags"
exit $status
