#!/usr/bin/env bash
# check.sh PROGRAM: the heap check leaves out Wine's own fault of the cue banner, which still happens, and only that.
set -uo pipefail
SCRIPTS=$(dirname "$0")/../../../scripts

output=$("$SCRIPTS/heap-checked.sh" "$SCRIPTS/desktop.sh" wine "$1")
status=$?
echo "$output"
[ $status = 0 ] && grep -q "^Left out 2 heap warnings" <<<"$output" || { echo "Wine's own fault is not left out" >&2; exit 1; }

output=$("$SCRIPTS/heap-checked.sh" "$SCRIPTS/desktop.sh" wine "$1" --free-here)
status=$?
echo "$output"
[ $status != 0 ] && grep -q "^Faults of ours that Wine's heap checker found: 1$" <<<"$output" || { echo "A fault of ours is left out" >&2; exit 1; }
