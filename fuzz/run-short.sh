#!/usr/bin/env bash
# run-short.sh: builds the two fuzz targets of the scripted runner with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes each for a while from the
# seed corpus. Any crash, sanitizer report, leak or timeout fails the run and leaves the
# input beside the build as <target>-crash-* (or leak-, timeout-).
#
# usage: fuzz/run-short.sh [SECONDS_PER_TARGET]     (default 30: one minute in all)
# environment: CORVANE_FUZZ_BUILD (build folder, default build/fuzz), JOBS (default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="${CORVANE_FUZZ_BUILD:-build/fuzz}"
jobs="${JOBS:-$(nproc)}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target corvane-fuzz-reader corvane-fuzz-runner

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in reader runner; do
  # New inputs go to a folder of the build; the committed seeds are only read.
  found="$build/fuzz/corpus-$target"
  mkdir -p "$found"
  echo "== fuzzing the $target for ${seconds}s"
  "$build/fuzz/corvane-fuzz-$target" -max_total_time="$seconds" -max_len=4096 -timeout=60 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/fuzz/$target-" \
    "$found" fuzz/corpus
done
