#!/usr/bin/env bash
# heap-checked.sh CMD…: runs the command with Wine's heap checker on, which validates every heap call, as Windows'
# stricter heap would. The output passes through with the checker's messages; one that is not Wine's own fails the
# run, even when the command succeeded.
set -uo pipefail
SCRIPTS=$(cd "$(dirname "$0")" && pwd)

export WINEDEBUG=${WINEDEBUG:--all},err+heap,warn+heap,trace+edit
"$@" 2>&1 | awk -f "$SCRIPTS/heap-faults.awk"
statuses=("${PIPESTATUS[@]}")
exit $((statuses[0] ? statuses[0] : statuses[1]))
