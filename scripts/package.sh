#!/usr/bin/env bash
# package.sh ZIP: packs the staged binaries, stripped, with their data files and the dependencies' licence notices.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"
zip=$(realpath -m "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Vendrel
mkdir -p "$folder/licenses"

# The data files come from the sources: the stage may still hold some that have since been removed.
cp "$ROOT"/build/stage/{Vendrel.exe,Castrelle.dll,Pextral.dll,portable.ini} "$folder"
x86_64-w64-mingw32-strip "$folder"/*.exe "$folder"/*.dll
tar -C "$ROOT" --exclude=__pycache__ -c assets web tools Install-Components.cmd | tar -C "$folder" -x

# These two carry their licence only as the first comment of each source file.
first_comment() { sed '/\*\//q' "$1"; }
first_comment "$DEPENDENCIES/qrcodegen/cpp/qrcodegen.hpp" >"$folder/licenses/qrcodegen.txt"
first_comment "$ROOT/node_modules/node-quirc/deps/quirc/quirc.h" >"$folder/licenses/quirc.txt"
cp /usr/share/doc/nlohmann-json3-dev/copyright "$folder/licenses/nlohmann-json.txt"
cp /usr/share/doc/libfmt-dev/copyright "$folder/licenses/fmt.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$folder/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/licenses/gcc-runtime.txt"

rm -f "$zip"
(cd "$work" && zip -qr9X "$zip" Vendrel)
echo "$zip"
