#!/usr/bin/env bash
# run-short.sh: builds the fuzz targets (the scripted runner's two and the settings
# file's) with clang under AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes
# them all at once for a while, each from its seed corpus. Any crash, sanitizer report,
# leak or timeout fails the run and leaves the input beside the build as
# <target>-crash-* (or leak-, timeout-).
#
# usage: fuzz/run-short.sh [SECONDS_PER_TARGET]     (default 30)
# environment: CORVANE_FUZZ_BUILD (build folder, default build/fuzz), JOBS (default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="${CORVANE_FUZZ_BUILD:-build/fuzz}"
jobs="${JOBS:-$(nproc)}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target corvane-fuzz-reader corvane-fuzz-runner \
  corvane-fuzz-settings

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The targets fuzz side by side, and each one's report is shown whole once it ends.
targets=(reader runner settings)
pids=()
for target in "${targets[@]}"; do
  seeds=fuzz/corpus
  if [ "$target" = settings ]; then
    seeds=fuzz/settings-corpus
  fi
  # New inputs go to a folder of the build; the committed seeds are only read.
  found="$build/fuzz/corpus-$target"
  mkdir -p "$found"
  "$build/fuzz/corvane-fuzz-$target" -max_total_time="$seconds" -max_len=4096 -timeout=60 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/fuzz/$target-" \
    "$found" "$seeds" >"$build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== fuzzing the ${targets[$i]} for ${seconds}s: status $status"
  cat "$build/fuzz/${targets[$i]}.log"
  if [ "$status" -ne 0 ]; then
    failed=1
  fi
done
exit "$failed"
