#!/usr/bin/env bash
# build-windows.sh: cross-builds the Windows programs with mingw-w64 (corvane.exe and
# corvane-sim.exe, static and stripped) and packs them with the README and licence into
# a zip named with the version, the same bytes from the same tree (scripts/zip-folder.py;
# dated SOURCE_DATE_EPOCH, by default debian/changelog's). Usage:
# scripts/build-windows.sh [--tests]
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
. scripts/source-date-epoch.sh

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
# The programs, the README and the licence installed stripped into a folder named like
# the zip, which holds that folder.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$preset/CMakeCache.txt")"
name="Corvane-$version-win64"
stage="build/$preset/zip/$name"
rm -rf "build/$preset/zip"
cmake --install "build/$preset" --prefix "$stage" --strip >/dev/null
python3 scripts/zip-folder.py "build/$preset/$name.zip" "$stage"
ls "build/$preset/$name.zip"
