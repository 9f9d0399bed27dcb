#!/usr/bin/env bash
# The manual pages render without a warning, and jukora-catalog's names
# every command and every option that its usage text names.
#   ManPagesTest.sh CLI GENERATED_FOLDER
set -euo pipefail
cli=$(realpath "$1") generated=$(realpath "$2")
status=0
for page in "$generated"/jukora-catalog.1 "$generated"/JukoraCataloger.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "man warns about $page:"; echo "$warnings"; status=1
  fi
done
text=$(MANWIDTH=200 man -l "$generated/jukora-catalog.1" 2>/dev/null)
for command in $("$cli" help | awk 'NR > 1 && /^  [a-z]/ { print $1 }' | uniq); do
  grep -q "^   $command\$" <<<"$text" || { echo "no section for $command"; status=1; }
  for option in $("$cli" help "$command" | grep -o -- '--[a-z-]*' | sort -u); do
    [ "$option" = --help ] && continue
    grep -q -- "$option" <<<"$text" || { echo "$command: $option is not in the page"; status=1; }
  done
done
exit $status
