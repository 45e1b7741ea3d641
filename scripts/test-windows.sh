#!/usr/bin/env bash
# test-windows.sh: the Windows leg of the test command. Cross-builds the programs and the
# unit tests with mingw-w64, runs the tests under Wine, and compares corvane-sim.exe with
# the Linux corvane-sim byte for byte on the tests' scripts.
# Usage: scripts/test-windows.sh LINUX_BUILD_DIR (a finished native build with tests).
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build="${1:?usage: test-windows.sh LINUX_BUILD_DIR}"
build=build/windows
started=$SECONDS

echo "== Windows build (mingw-w64)"
scripts/build-windows.sh "$build" --tests

# A prefix of its own in the build folder, made here: CI starts on a fresh machine. The
# server is kept running for the whole leg and started before anything else, so that
# Wine's own background processes never hold a test's output pipe open.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The server runs in the prefix's folder, which must exist before wineboot fills it.
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k || true' EXIT
echo "== Wine prefix"
wineboot -i >"$build/wineboot.log" 2>&1

echo "== Windows unit tests under Wine"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600

echo "== corvane-sim.exe against corvane-sim"
scripts_dir="$build/sim-scripts"
rm -rf "$scripts_dir"
mkdir -p "$scripts_dir"
CORVANE_SIM_SCRIPT_DIR="$PWD/$scripts_dir" "$linux_build/tests/sim/corvane-sim-tests" \
  --gtest_brief=1 >/dev/null
cp tests/windows/scripts/* "$scripts_dir/"
for script in fuzz/corpus/*.txt; do
  cp "$script" "$scripts_dir/corpus-$(basename "$script" .txt).sim"
done
tests/windows/compare-sim.sh "$linux_build/tools/sim/corvane-sim" "$build/tools/sim/corvane-sim.exe" \
  "$scripts_dir" "$build/sim-compare"

# The end-to-end test of corvane.exe in a Wine desktop under Xvfb passes, but on a busy
# machine the Return that answers the Exit box is still lost now and then; until it is
# not, the test runs only on request (CORVANE_WINE_E2E=1).
if [ "${CORVANE_WINE_E2E:-0}" = 1 ]; then
  echo "== corvane.exe end to end under Wine"
  cmake --build "$linux_build" --target corvane-wine-e2e-test >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
  CORVANE_EXE="$PWD/$build/platform/win32/corvane.exe" \
    CORVANE_WINDOW_INFO_EXE="$PWD/$build/tests/windows/corvane-window-info.exe" \
    "$linux_build/tests/windows/corvane-wine-e2e-test"
fi

echo "Windows leg: $((SECONDS - started)) s"
