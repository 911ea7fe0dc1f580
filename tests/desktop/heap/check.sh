#!/usr/bin/env bash
# check.sh PROGRAM: the heap check leaves out Wine's own fault of the cue banner, which still happens, and only that.
set -uo pipefail
SCRIPTS=$(dirname "$0")/../../../scripts

run() {
    output=$("$SCRIPTS/heap-checked.sh" "$SCRIPTS/desktop.sh" wine "$@")
    status=$?
    echo "$output"
}

run "$1"
if [ $status != 0 ] || ! grep -q "^Left out 2 heap warnings" <<<"$output"; then
    echo "Wine's own fault is not left out" >&2
    exit 1
fi
run "$1" --free-here
if [ $status = 0 ] || ! grep -q "^Faults of ours that Wine's heap checker found: 1$" <<<"$output"; then
    echo "A fault of ours is left out" >&2
    exit 1
fi
