#!/usr/bin/env bash
# Runs clang-format with the given options over our C and C++ sources.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | xargs -0 -n 40 -P 4 clang-format "$@"
