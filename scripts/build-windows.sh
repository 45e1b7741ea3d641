#!/usr/bin/env bash
# build-windows.sh: cross-builds the Windows programs with mingw-w64 (corvane.exe and
# corvane-sim.exe, static and stripped) and packs them with the README and licence into
# a zip named with the version. Usage: scripts/build-windows.sh [--tests]
#   without --tests: the windows preset, in build/windows
#   with --tests:    the windows-tests preset (the unit tests too, run under Wine by
#                    ctest), in build/windows-tests
set -euo pipefail
cd "$(dirname "$0")/.."
preset=windows
for argument in "$@"; do
  case "$argument" in
    --tests) preset=windows-tests ;;
    *) echo "build-windows.sh: unknown argument '$argument' (usage: build-windows.sh [--tests])" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh windows

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
(cd "build/$preset" && cpack -G ZIP >/dev/null)
ls "build/$preset"/Corvane-*-win64.zip
