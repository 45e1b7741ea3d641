#!/usr/bin/env bash
# CompareSim.sh: runs the native corvane-sim and its WebAssembly build under node on the
# same scripts and command lines, and fails unless standard output, standard error, the
# exit status and every file written (the frame pictures) are the same bytes.
#
# usage: CompareSim.sh NATIVE_SIM WASM_SIM_JS NODE WORK_DIR SCRIPT...
set -uo pipefail
native="$1" wasm="$2" node="$3" work="$4"
shift 4

rm -rf "$work"
mkdir -p "$work"
failures=0
cases=0

# run_case NAME STDIN ARGS...: one command line in both builds, each in a folder of its
# own, then the two folders compared.
run_case() {
  local name="$1" input="$2"
  shift 2
  local dir
  for build in native wasm; do
    dir="$work/$name/$build"
    mkdir -p "$dir"
    if [ "$build" = native ]; then
      (cd "$dir" && "$native" "$@" <"$input" >stdout 2>stderr; echo $? >status)
    else
      (cd "$dir" && "$node" --no-experimental-fetch "$wasm" "$@" <"$input" >stdout 2>stderr
       echo $? >status)
    fi
  done
  cases=$((cases + 1))
  if diff -r "$work/$name/native" "$work/$name/wasm" >"$work/$name.diff"; then
    echo "same: $name (status $(cat "$work/$name/native/status"))"
  else
    echo "DIFFERENT: $name"
    head -c 2000 "$work/$name.diff"
    failures=$((failures + 1))
  fi
}

for script in "$@"; do
  run_case "$(basename "$script" .txt)" /dev/null "$(realpath "$script")"
done
# The same script from standard input, and the command line's own cases.
run_case stdin "$(realpath "$1")"
run_case help /dev/null --help
run_case two-arguments /dev/null a b
run_case missing-file /dev/null no-such-script.txt

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
