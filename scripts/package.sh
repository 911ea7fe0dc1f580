#!/usr/bin/env bash
# package.sh ZIP: packs the staged binaries, stripped, with the data files that they need.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
zip=$(realpath -m "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/Vendrel"
cd "$ROOT/build/stage"
cp -r Vendrel.exe portable.ini "$work/Vendrel"
x86_64-w64-mingw32-strip "$work"/Vendrel/*.exe
rm -f "$zip"
(cd "$work" && zip -qr9X "$zip" Vendrel)
echo "$zip"
