#!/usr/bin/env bash
# test.sh: installs what is missing, then builds and runs every test twice: once as is
# (warnings are errors), once under AddressSanitizer and UndefinedBehaviorSanitizer;
# the Debian packages and the Windows build under Wine after the first; then a short
# fuzzing run of the scripted runner, and the browser leg (test-web.sh). Every build is a
# preset of CMakePresets.json. A test runs once: one that fails, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"

echo "== build and test"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

scripts/test-package.sh
scripts/test-windows.sh

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== short fuzzing run"
bash fuzz/run-short.sh

bash scripts/test-web.sh
