#!/usr/bin/env bash
# play-windows.sh: builds the Windows program and plays it under Wine on this Linux
# desktop, in a Wine desktop window of its own (a prefix of its own in the build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows-play
scripts/build-windows.sh "$build"
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
fi
exec wine explorer /desktop=corvane,1280x800 "$build/platform/win32/corvane.exe" "$@"
