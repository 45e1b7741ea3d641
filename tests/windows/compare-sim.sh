#!/usr/bin/env bash
# compare-sim.sh: runs the same scripts through two builds of corvane-sim and compares
# everything they give byte for byte: standard output (the dumps), standard error (the
# messages of bad lines), exit status, and the frame pictures written.
# Usage: compare-sim.sh LINUX_SIM WINDOWS_SIM SCRIPT_DIR WORK_DIR
# WINDOWS_SIM is run through wine. Prints one line per script that differs and a summary;
# exits 1 if any differ.
set -euo pipefail
linux_sim="$(realpath "$1")"
windows_sim="$(realpath "$2")"
script_dir="$(realpath "$3")"
work="$4"
rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"

# Runs one side on one script, in a folder of its own, three ways: the script named on the
# command line, the same script on standard input, and the script followed by a frame of
# what the window shows at its end.
run_side() {
  local side="$1" script="$2" dir
  local name
  name="$(basename "$script")"
  dir="$work/$side/$name"
  mkdir -p "$dir"
  cp "$script" "$dir/$name"
  { cat "$script"; printf '\nframe end.png\n'; } >"$dir/with-frame.sim"
  local program=("$linux_sim")
  if [ "$side" = windows ]; then
    program=(wine "$windows_sim")
  fi
  (
    cd "$dir"
    set +e
    "${program[@]}" "$name" >named.out 2>named.err
    echo $? >named.status
    "${program[@]}" <"$name" >stdin.out 2>stdin.err
    echo $? >stdin.status
    "${program[@]}" with-frame.sim >frame.out 2>frame.err
    echo $? >frame.status
  )
}

scripts=("$script_dir"/*)
for script in "${scripts[@]}"; do
  run_side linux "$script"
  run_side windows "$script"
done

different=0
for script in "${scripts[@]}"; do
  name="$(basename "$script")"
  if ! diff -r "$work/linux/$name" "$work/windows/$name" >/dev/null; then
    echo "differs: $name ($(diff -rq "$work/linux/$name" "$work/windows/$name" | head -3 | tr '\n' ' '))"
    different=$((different + 1))
  fi
done
frames="$(find "$work/linux" -name end.png | wc -l)"
echo "corvane-sim Linux and Windows: ${#scripts[@]} scripts, $frames frames;" \
  "$((${#scripts[@]} - different)) passed, $different failed"
[ "$different" -eq 0 ]
