#!/usr/bin/env bash
# Fails when a library other than the catalogue's calls SQLite, or any of
# them calls libpq (which only the server engine's own library links): the
# statements and the engines stay in one layer.
#   EngineCallsCheck.sh CATALOG_LIB CORE_LIB...
set -euo pipefail
catalog=$1
shift
failed=0
for lib in "$@"; do
    calls=$(nm -u "$lib" 2>/dev/null | awk '$1 == "U" {print $2}' | sort -u)
    if [ "$lib" != "$catalog" ]; then
        found=$(grep -E '^sqlite3_' <<<"$calls" | head -n 5 | tr '\n' ' ' || true)
        [ -z "$found" ] || { echo "FAIL: $(basename "$lib") calls SQLite: $found" >&2; failed=1; }
    fi
    found=$(grep -E '^PQ[a-z]' <<<"$calls" | head -n 5 | tr '\n' ' ' || true)
    [ -z "$found" ] || { echo "FAIL: $(basename "$lib") calls libpq: $found" >&2; failed=1; }
done
exit $failed
