#!/usr/bin/env bash
# test.sh: installs what is missing, then builds and runs every test twice: once as is
# (warnings are errors), once under AddressSanitizer and UndefinedBehaviorSanitizer;
# the Debian packages and the Windows build under Wine after the first; then a short
# fuzzing run of the scripted runner and the settings file, and the browser leg
# (test-web.sh). Every build is a preset of CMakePresets.json. A test runs once: one that
# fails, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
mkdir -p build

# What the Linux build needs comes first; the packages of the other legs (the browsers,
# Wine, the cross compilers) are fetched and installed while it compiles, and are all in
# place before the first test runs.
scripts/install-deps.sh native-test
scripts/install-deps.sh package windows web >build/install-deps.log 2>&1 &
installing=$!

echo "== build and test"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
if ! wait "$installing"; then
  cat build/install-deps.log >&2
  echo "test.sh: installing the packages of the other legs failed" >&2
  exit 1
fi
cat build/install-deps.log
ctest --preset test -j"$jobs"

scripts/test-package.sh
scripts/test-windows.sh

echo "== build under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"

echo "== test under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --preset asan -j"$jobs"

echo "== short fuzzing run"
bash fuzz/run-short.sh

bash scripts/test-web.sh
