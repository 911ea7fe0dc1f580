#!/usr/bin/env bash
# Starts the staged program on the current test desktop. Its settings stay in build/stage/data/.
set -euo pipefail
if [ -z "${VENDREL_DISPLAY:-}" ]; then
    echo "There is no display, so the program runs headless. Ctrl+C ends it."
    echo "  Look at it:  DISPLAY=$DISPLAY import -window root picture.png"
    echo "  Drive it:    DISPLAY=$DISPLAY xdotool key F1"
fi
wine "$(dirname "$0")/../build/stage/Vendrel.exe" "$@"
