#!/usr/bin/env bash
# play-windows.sh: builds the Windows program and plays it under Wine on this Linux
# desktop, in a Wine desktop window of its own (a prefix of its own in the build folder),
# in Chinese as its menus and boxes are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows-play
scripts/build-windows.sh "$build"
source scripts/wine-prefix.sh
wine_prefix "$build"
wine_prefix_boot /dev/null
wine_chinese exec wine explorer /desktop=corvane,1280x800 "$build/platform/win32/corvane.exe" "$@"
