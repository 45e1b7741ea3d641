#!/usr/bin/env bash
# compare-sim.sh: runs the native corvane-sim and another build of it (Windows under Wine,
# WebAssembly under node) on the same scripts and command lines, and fails unless
# standard output, standard error, the exit status and every file written (the frame
# pictures) are the same bytes.
#
# usage: compare-sim.sh NATIVE_SIM WORK_DIR RUNNER... -- [SCRIPT...]
#   RUNNER... is the other build's command line, for example: wine corvane-sim.exe, or
#   node --no-experimental-fetch corvane-sim.js
# Each script runs three ways: named on the command line, on standard input, and
# followed by a frame of what the window shows at its end. With no script, the command
# line's own cases run instead (--help, two arguments, a missing file). Prints a line per
# case and a summary.
set -uo pipefail
native="$(realpath "$1")" work="$2"
shift 2
other=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  other+=("$1")
  shift
done
if [ $# -eq 0 ] || [ ${#other[@]} -eq 0 ]; then
  echo "usage: compare-sim.sh NATIVE_SIM WORK_DIR RUNNER... -- [SCRIPT...]" >&2
  exit 2
fi
shift
if [ ! -x "$native" ]; then
  echo "compare-sim.sh: no native corvane-sim at $native" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"
# run_case NAME INPUT FILE ARGS...: one command line in both builds, each in a folder of
# its own holding a copy of FILE (or nothing for -), then the two folders compared. Its
# verdict is the first line of NAME.result.
run_case() {
  local name="$1" input="$2" file="$3" side dir
  shift 3
  for side in native other; do
    dir="$work/$name/$side"
    mkdir -p "$dir"
    if [ "$file" != - ]; then
      cp "$file" "$dir/"
    fi
    local program=("$native")
    if [ "$side" = other ]; then
      program=("${other[@]}")
    fi
    (cd "$dir" && "${program[@]}" "$@" <"$input" >stdout 2>stderr; echo $? >status)
  done
  if diff -r "$work/$name/native" "$work/$name/other" >"$work/$name.diff"; then
    echo "same: $name (status $(cat "$work/$name/native/status"))" >"$work/$name.result"
  else
    { echo "DIFFERENT: $name"; head -c 2000 "$work/$name.diff"; } >"$work/$name.result"
  fi
}

# compare_script SCRIPT: the script's three cases.
compare_script() {
  local script name
  script="$(realpath "$1")"
  name="$(basename "$script")"
  name="${name%.*}"
  run_case "$name.named" /dev/null "$script" "$(basename "$script")"
  run_case "$name.stdin" "$script" -
  { cat "$script"; printf '\nframe end.png\n'; } >"$frames/$name.txt"
  run_case "$name.frame" /dev/null "$frames/$name.txt" "$name.txt"
}

# The scripts run side by side, as many at a time as there are cores: most of a case's
# time is the other build's emulator starting.
frames="$work/with-frame"
mkdir -p "$frames"
running=0
for script in "$@"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n
    running=$((running - 1))
  fi
  compare_script "$script" &
  running=$((running + 1))
done
wait
if [ $# -eq 0 ]; then
  run_case help /dev/null - --help
  run_case two-arguments /dev/null - a b
  run_case missing-file /dev/null - no-such-script.txt
fi

# The verdicts, by the cases' names.
cases=0
failures=0
for result in "$work"/*.result; do
  cat "$result"
  cases=$((cases + 1))
  read -r verdict <"$result"
  if [[ "$verdict" != "same: "* ]]; then
    failures=$((failures + 1))
  fi
done

echo "corvane-sim against ${other[*]}: $((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
