#!/usr/bin/env bash
# test-web.sh: the browser leg of the tests. Builds the core, corvane-sim and the unit
# tests with Emscripten, runs the tests under node, compares the WebAssembly corvane-sim
# with the native one byte for byte, then plays the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
jobs="$(nproc)"
started=$SECONDS

# The native runner to compare with: the test build's when it has one.
native_dir=build/test
if [ ! -f "$native_dir/CMakeCache.txt" ]; then
  native_dir=build/web-native
  cmake -S . -B "$native_dir" -DCORVANE_QT=OFF -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF >/dev/null
fi
cmake --build "$native_dir" --target corvane-sim -j"$jobs"

# Emscripten's optimiser runs on node with Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs
echo "== WebAssembly build: core, corvane-sim and unit tests"
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCORVANE_WERROR=ON \
  -DCORVANE_QT=OFF -DCORVANE_BENCH=OFF \
  -DCORVANE_NATIVE_SIM="$PWD/$native_dir/tools/sim/corvane-sim" >/dev/null
cmake --build build/web -j"$jobs" --target corvane-sim corvane-platform-tests \
  corvane-game-tests corvane-sim-tests
ctest --test-dir build/web --output-on-failure -j"$jobs" --timeout 600

echo "== the page in headless Chromium"
scripts/build-web.sh build/web-page
python3 tests/web/EndToEnd.py build/web-page "$native_dir/tools/sim/corvane-sim"
echo "== the page on a phone, played by touch"
python3 tests/web/TouchPlay.py build/web-page
echo "== the page at whole and fractional display scales"
python3 tests/web/Scale.py build/web-page
echo "== the page played with a game pad"
python3 tests/web/PadPlay.py build/web-page
echo "== browser leg took $((SECONDS - started)) s"
