#!/usr/bin/env bash
# end-to-end-evidence.sh: runs each end-to-end test RUNS times in a row (default 20) while
# two busy loops hold two cores, and prints how many runs of each passed. Not part of the
# test command: it shows that the tests hold on a loaded machine, with no second chance.
#
# usage: bench/end-to-end-evidence.sh [RUNS] [DRIVER...]   DRIVER: qt scale wine web
# (default all; scale is the Qt program at its display scales)
# environment: BUSY_LOOPS, the number of busy loops (default 2; 0 for a second run of this
# script beside one that has them); CORES, a taskset list (say 0,1) that the script, its
# tests and its busy loops are held to, so that a larger machine is loaded like a
# two-core one
# Needs the builds the test command makes: build/test (scripts/test.sh's first build, or
# cmake --preset test && cmake --build --preset test), build/windows-tests and its prefix
# (scripts/test-windows.sh), build/web-page (scripts/build-web.sh). The log of every run
# that fails is kept in build/end-to-end-evidence/; a Wine run that fails ends every process
# of its prefix before the next run. Edit this script only while no run of it is going:
# bash reads it as it goes.
set -uo pipefail
if [ -n "${CORES:-}" ] && [ "${CORVANE_EVIDENCE_PINNED:-}" != "$CORES" ]; then
  CORVANE_EVIDENCE_PINNED="$CORES" exec taskset -c "$CORES" "$0" "$@"
fi
cd "$(dirname "$0")/.."
runs="${1:-20}"
shift || true
drivers=("$@")
if [ ${#drivers[@]} -eq 0 ]; then
  drivers=(qt scale wine web)
fi
logs=build/end-to-end-evidence
mkdir -p "$logs"

need() {
  if [ ! -e "$1" ]; then
    echo "end-to-end-evidence.sh: $1 is missing ($2)" >&2
    exit 1
  fi
}

run_qt() { build/test/tests/platform/backend/qt/corvane-e2e-test; }
run_scale() { build/test/tests/platform/backend/qt/corvane-display-scale-test; }
run_wine() {
  CORVANE_EXE="$PWD/build/windows-tests/platform/backend/win32/corvane.exe" \
    CORVANE_WINDOW_INFO_EXE="$PWD/build/windows-tests/tests/platform/backend/win32/corvane-window-info.exe" \
    wine_chinese build/test/tests/platform/backend/win32/corvane-wine-e2e-test
}
run_web() { python3 tests/web/EndToEnd.py build/web-page build/test/tools/sim/corvane-sim; }

for driver in "${drivers[@]}"; do
  case "$driver" in
    qt) need build/test/tests/platform/backend/qt/corvane-e2e-test "build the test preset" ;;
    scale) need build/test/tests/platform/backend/qt/corvane-display-scale-test "build the test preset" ;;
    wine)
      need build/test/tests/platform/backend/win32/corvane-wine-e2e-test "build the test preset"
      need build/windows-tests/platform/backend/win32/corvane.exe "run scripts/test-windows.sh"
      need build/windows-tests/wineprefix/system.reg "run scripts/test-windows.sh"
      source scripts/wine-prefix.sh
      wine_prefix build/windows-tests
      ;;
    web)
      # The page's program is in a folder named by its version, beside index.html.
      need build/web-page/index.html "run scripts/build-web.sh"
      if ! compgen -G 'build/web-page/v-*/corvane.wasm' >/dev/null; then
        need build/web-page/v-VERSION/corvane.wasm "run scripts/build-web.sh"
      fi
      need build/test/tools/sim/corvane-sim "build the test preset"
      ;;
    *) echo "end-to-end-evidence.sh: unknown driver '$driver' (qt, scale, wine, web)" >&2; exit 2 ;;
  esac
done

# Two busy loops, one for each of two cores, for the whole run.
busy=()
for ((loop = 0; loop < ${BUSY_LOOPS:-2}; loop++)); do
  (while :; do :; done) &
  busy+=($!)
done
trap '[ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null' EXIT

summary=()
for driver in "${drivers[@]}"; do
  passed=0
  for ((run = 1; run <= runs; run++)); do
    log="$logs/$driver-$run.log"
    started=$SECONDS
    if "run_$driver" >"$log" 2>&1; then
      passed=$((passed + 1))
      echo "$driver run $run: passed ($((SECONDS - started)) s)"
      rm -f "$log"
    else
      echo "$driver run $run: FAILED ($((SECONDS - started)) s), log in $log"
      # A run that ended before its cases' own clean-up (killed, crashed) may leave Wine's
      # processes up, which the next run would wait for in vain: the prefix ends here.
      if [ "$driver" = wine ]; then
        wineserver -k >/dev/null 2>&1
        timeout 60 wineserver -w
      fi
    fi
  done
  summary+=("$driver: $passed of $runs passed")
done
echo "== with ${BUSY_LOOPS:-2} busy loops of this script running:"
printf '%s\n' "${summary[@]}"
