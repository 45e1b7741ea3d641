#!/usr/bin/env bash
# test-web.sh: the browser leg of the tests. Builds the core, corvane-sim and the unit
# tests with Emscripten (the web preset), runs the tests under node, among them the
# WebAssembly corvane-sim compared with the native one byte for byte (also on the scripts
# the scripted-runner tests write), checks that the page's folder carries the third-party
# notices, then plays the page in Chromium, Firefox ESR and WebKitGTK, by touch, with a
# game pad, at several display scales, without a network after one visit, and as a phone
# app. The native side is the test preset's build (build/test), built here where it is
# missing. JOBS=N builds and tests with N jobs (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"
started=$SECONDS

echo "== native corvane-sim to compare with"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs" --target corvane-sim corvane-sim-tests

echo "== WebAssembly build: core, corvane-sim and unit tests"
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
ctest --preset web -j"$jobs"

# corvane-sim.js against the native program on the scripts that the Linux scripted-runner
# tests write, as the Windows leg does for corvane-sim.exe.
echo "== WebAssembly corvane-sim against corvane-sim on the scripted-runner tests' scripts"
written=build/web/sim-scripts
rm -rf "$written"
mkdir -p "$written"
CORVANE_SIM_SCRIPT_DIR="$PWD/$written" build/test/tests/sim/corvane-sim-tests --gtest_brief=1 >/dev/null
tests/sim/compare-sim.sh build/test/tools/sim/corvane-sim build/web/sim-compare-written \
  node --no-experimental-fetch "$PWD/build/web/tools/sim/corvane-sim.js" -- "$written"/*

echo "== the page in headless Chromium"
scripts/build-web.sh build/web-page
# The notices of the code of others in the modules and of the font lie beside index.html,
# as the tree has them, outside the build's folder and the service worker's list: the
# page never fetches them.
python3 - build/web-page web/THIRD-PARTY-NOTICES.txt <<'CHECK'
import glob, os, sys
page, notices = sys.argv[1], sys.argv[2]
shipped = os.path.join(page, "THIRD-PARTY-NOTICES.txt")
with open(notices, "rb") as kept, open(shipped, "rb") as f:
    if f.read() != kept.read():
        sys.exit(f"{shipped} is not {notices}")
with open(os.path.join(page, "sw.js"), encoding="utf-8") as f:
    worker = f.read()
if "THIRD-PARTY-NOTICES" in worker or glob.glob(os.path.join(page, "v-*", "THIRD-PARTY-NOTICES*")):
    sys.exit("the notices are among the files the page keeps")
CHECK
# The scenario in every engine: Chromium, Firefox ESR and WebKitGTK.
for engine in chromium firefox webkit; do
  python3 tests/web/EndToEnd.py build/web-page build/test/tools/sim/corvane-sim "$engine"
done
echo "== the page without a network, after one visit"
python3 tests/web/EndToEnd.py build/web-page build/test/tools/sim/corvane-sim chromium --offline
echo "== the page as a phone app: served, pictures, installable, no zoom, boxes that fit"
python3 tests/web/PhoneApp.py build/web-page
echo "== keys held in the page go up when a box, a menu or another window takes them"
for engine in chromium firefox webkit; do
  python3 tests/web/HeldKeys.py build/web-page "$engine"
done
echo "== the page on a phone, played by touch"
python3 tests/web/TouchPlay.py build/web-page
echo "== the page at whole and fractional display scales"
python3 tests/web/Scale.py build/web-page
echo "== the page played with a game pad"
python3 tests/web/PadPlay.py build/web-page
echo "== browser leg took $((SECONDS - started)) s"
