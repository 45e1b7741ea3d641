#!/usr/bin/env bash
# test-windows.sh: the Windows leg of the test command. Cross-builds the programs and the
# unit tests with mingw-w64, runs the tests under Wine, and compares corvane-sim.exe with
# the Linux corvane-sim byte for byte on the tests' scripts, checks what the program
# imports, and plays corvane.exe end to end in a Wine desktop under Xvfb.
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
source scripts/wine-prefix.sh
wine_prefix "$build"
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k || true' EXIT
echo "== Wine prefix"
wine_prefix_boot "$build/wineboot.log"

# The game's pauses (3 ms) and ticks (40 ms) need the system's timer resolution raised
# for the program's lifetime: by default it is 15.6 ms on Windows, which Wine does not
# show, so the check is that the program imports the calls that raise and restore it.
echo "== corvane.exe raises the timer resolution"
imports="$(x86_64-w64-mingw32-objdump -p "$build/platform/win32/corvane.exe")"
for call in timeBeginPeriod timeEndPeriod; do
  if ! grep -q "[[:space:]]$call\$" <<<"$imports"; then
    echo "corvane.exe does not import $call" >&2
    exit 1
  fi
done

# Each test program runs whole, once. Now and then Wine dies starting a program, before
# any test runs; a program that fails is therefore run a second time, and its first
# failure stays in the log. A test that fails on its own fails both times, and the same
# tests run natively and under the sanitizers with no second chance.
echo "== Windows unit tests under Wine"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2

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

# The program in a Wine desktop (the prefix's default, so every window of the prefix
# opens in it), in Chinese as its menus and boxes are.
echo "== corvane.exe end to end under Wine"
cmake --build "$linux_build" --target corvane-wine-e2e-test >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
play_end_to_end() {
  CORVANE_EXE="$PWD/$build/platform/win32/corvane.exe" \
    CORVANE_WINDOW_INFO_EXE="$PWD/$build/tests/windows/corvane-window-info.exe" \
    wine_chinese "$linux_build/tests/windows/corvane-wine-e2e-test"
}
# As with the unit tests, a run that fails is kept in the log and the test runs once more,
# from a fresh Wine server and X server; it must then pass whole.
if ! play_end_to_end; then
  echo "The end-to-end test failed (above); running it once more."
  play_end_to_end
fi

echo "Windows leg: $((SECONDS - started)) s"
