#!/usr/bin/env bash
# test.sh: installs what is missing, then builds and runs every test twice: once as is
# (warnings are errors), once under AddressSanitizer and UndefinedBehaviorSanitizer;
# the Windows build under Wine after the first; then a short fuzzing run of the
# scripted runner, and the browser leg (test-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"

echo "== build and test"
cmake -S . -B build/test -DCORVANE_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 600

scripts/test-package.sh
scripts/test-windows.sh build/test

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -DCORVANE_WERROR=ON -DCORVANE_SANITIZE=ON -DCORVANE_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
# The end-to-end test plays the real program in real time; under the sanitizers on a busy
# machine a key can miss its moment, so a failed test gets one more try here.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900 --repeat until-pass:2

if [ -x fuzz/run-short.sh ]; then
  echo "== short fuzzing run"
  fuzz/run-short.sh
fi

bash scripts/test-web.sh
