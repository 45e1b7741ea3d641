#!/usr/bin/env bash
# test-windows.sh: the Windows leg of the test command. Cross-builds the programs and the
# unit tests with mingw-w64 (the windows-tests preset), runs the tests under Wine,
# compares corvane-sim.exe with the Linux corvane-sim byte for byte, checks what the
# zip holds and what the program imports, and plays corvane.exe end to end in a Wine
# desktop under Xvfb. The Linux side is the test preset's build (build/test), built here
# where it is missing. Every test runs once: one that fails, fails the leg.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=build/test
build=build/windows-tests
started=$SECONDS

echo "== Linux corvane-sim and the end-to-end driver"
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)" --target corvane-sim corvane-sim-tests corvane-wine-e2e-test

echo "== Windows build (mingw-w64)"
scripts/build-windows.sh --tests

# The zip's folder holds the programs, the players' README, the licence and the notices
# that the run-time libraries linked into the programs ask every copy to carry; the
# README names the notices.
echo "== the zip's files"
python3 - "$build"/Corvane-*-win64.zip packaging/windows/THIRD-PARTY-NOTICES.txt <<'CHECK'
import os, sys, zipfile
archive, notices = sys.argv[1], sys.argv[2]
folder = os.path.basename(archive)[:-len(".zip")]
with zipfile.ZipFile(archive) as zip_file:
    names = sorted(zip_file.namelist())
    expected = sorted(f"{folder}/{name}" for name in ("LICENSE", "README.txt",
                      "THIRD-PARTY-NOTICES.txt", "corvane.exe", "corvane-sim.exe"))
    if names != expected:
        sys.exit(f"the zip holds {names}, not {expected}")
    with open(notices, "rb") as f:
        kept = f.read().replace(b"\n", b"\r\n")
    if zip_file.read(f"{folder}/THIRD-PARTY-NOTICES.txt") != kept:
        sys.exit(f"the zip's THIRD-PARTY-NOTICES.txt is not {notices} with Windows line ends")
    if b"THIRD-PARTY-NOTICES.txt" not in zip_file.read(f"{folder}/README.txt"):
        sys.exit("the zip's README.txt does not name THIRD-PARTY-NOTICES.txt")
CHECK

# A prefix of its own in the build folder, made here: CI starts on a fresh machine.
# wine_prefix_boot returns once every Wine process of the set-up has ended.
source scripts/wine-prefix.sh
wine_prefix "$build"
echo "== Wine prefix"
wine_prefix_boot "$build/wineboot.log"
# A crashed Wine process must end at once, not wait in an automatic debugger.
if wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger 2>/dev/null |
  grep -qi winedbg; then
  echo "the Wine prefix still starts winedbg for a process that crashes" >&2
  exit 1
fi
# Every window of the prefix opens in one Wine desktop, the prefix's default.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
timeout 300 wineserver -w
# The unit tests that make windows (the loop's message order) need a display, as Wine
# makes no window without one: a private Xvfb for the unit tests, whose number it writes
# into a pipe once it takes connections.
xvfb_pipe="$build/xvfb-display"
rm -f "$xvfb_pipe"
mkfifo "$xvfb_pipe"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$xvfb_pipe" >"$build/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r xvfb_display <"$xvfb_pipe"
export DISPLAY=":$xvfb_display"
# Then the server is started for the unit tests and kept running, and the prefix's own
# processes with it, from here: a Wine process started by a test would otherwise hold
# that test's output pipe open after the test ends.
wineserver -p
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
wineboot >>"$build/wineboot.log" 2>&1

# The game's pauses (3 ms) and ticks (40 ms) need the system's timer resolution raised
# for the program's lifetime: by default it is 15.6 ms on Windows, which Wine does not
# show, so the check is that the program imports the calls that raise and restore it.
echo "== corvane.exe raises the timer resolution"
imports="$(x86_64-w64-mingw32-objdump -p "$build/platform/backend/win32/corvane.exe")"
for call in timeBeginPeriod timeEndPeriod; do
  if ! grep -q "[[:space:]]$call\$" <<<"$imports"; then
    echo "corvane.exe does not import $call" >&2
    exit 1
  fi
done

# The unit tests, and corvane-sim.exe against corvane-sim on the comparison corpus
# (tests/sim/compare, the fuzzing seeds).
echo "== Windows unit tests under Wine"
ctest --preset windows-tests -j"$(nproc)"

# The same comparison on the scripts that the Linux scripted-runner tests write.
echo "== corvane-sim.exe against corvane-sim on the scripted-runner tests' scripts"
written="$build/sim-scripts"
rm -rf "$written"
mkdir -p "$written"
CORVANE_SIM_SCRIPT_DIR="$PWD/$written" "$linux_build/tests/sim/corvane-sim-tests" \
  --gtest_brief=1 >/dev/null
tests/sim/compare-sim.sh "$linux_build/tools/sim/corvane-sim" "$build/sim-compare-written" \
  wine "$PWD/$build/tools/sim/corvane-sim.exe" -- "$written"/*

# The program in the Wine desktop, in Chinese as its menus and boxes are. The unit tests'
# server and its desktop (which has no display) end first: the test starts each of its
# cases with no Wine process running and waits at the end of each until all have ended.
echo "== corvane.exe end to end under Wine"
wineserver -k
timeout 120 wineserver -w
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
unset DISPLAY
trap - EXIT
CORVANE_EXE="$PWD/$build/platform/backend/win32/corvane.exe" \
  CORVANE_WINDOW_INFO_EXE="$PWD/$build/tests/platform/backend/win32/corvane-window-info.exe" \
  wine_chinese "$linux_build/tests/platform/backend/win32/corvane-wine-e2e-test"

echo "Windows leg: $((SECONDS - started)) s"
