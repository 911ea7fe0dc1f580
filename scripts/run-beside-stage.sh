#!/usr/bin/env bash
# run-beside-stage.sh PROGRAM.exe [ARG…]: on the current test desktop, runs a test or benchmark program from a fresh
# portable copy of the staged folder.
set -euo pipefail
folder=$(mktemp -d "$WINEPREFIX/drive_c/stage-XXXXXX")
tar -C "$(dirname "$0")/../build/stage" --exclude=./{data,screenshots,recordings} -c . | tar -C "$folder" -x
cp "$1" "$folder"
touch "$folder/fresh-copy" # What the program looks for before it writes beside itself.
wine "C:\\$(basename "$folder")\\$(basename "$1")" "${@:2}"
