#!/usr/bin/env bash
# play-windows.sh: plays the Windows program that build-windows.sh made (build/windows;
# built first only when it is missing) under Wine on this Linux desktop, in a Wine
# desktop window of its own (a prefix of its own in the build folder), in Chinese as its
# menus and boxes are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
program="$build/platform/backend/win32/corvane.exe"
if [ ! -f "$program" ]; then
  echo "play-windows.sh: $program is missing; building it with scripts/build-windows.sh"
  scripts/build-windows.sh
fi
scripts/install-deps.sh windows
source scripts/wine-prefix.sh
wine_prefix "$build"
wine_prefix_boot "$build/wineboot.log"
wine_chinese exec wine explorer /desktop=corvane,1280x800 "$program" "$@"
