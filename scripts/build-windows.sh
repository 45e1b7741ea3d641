#!/usr/bin/env bash
# build-windows.sh: cross-builds the Windows programs with mingw-w64 (corvane.exe and
# corvane-sim.exe, static and stripped) and packs them with the README and licence into
# a zip named with the version. Usage: scripts/build-windows.sh [BUILD_DIR] [--tests]
# (--tests also builds the unit tests, to be run under Wine by ctest).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
tests=OFF
for argument in "$@"; do
  case "$argument" in
    --tests) tests=ON ;;
    -*) echo "build-windows.sh: unknown option '$argument'" >&2; exit 2 ;;
    *) build="$argument" ;;
  esac
done
scripts/install-deps.sh windows

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCORVANE_WERROR=ON -DCORVANE_QT=OFF -DCORVANE_BENCH=OFF \
  -DCORVANE_TESTS="$tests" -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G ZIP >/dev/null)
ls "$build"/Corvane-*-win64.zip
