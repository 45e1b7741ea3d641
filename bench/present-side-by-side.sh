#!/usr/bin/env bash
# present-side-by-side.sh: the game against corvane-present-floor, side by side under one
# Xvfb and openbox, round after round: time to the first title picture, the title
# reveal's wall time, CPU per frame over the same seconds of battle, with ratios, and the
# peak resident memory of each.
#
#   bench/present-side-by-side.sh [BUILD_DIR] [BATTLE_SECONDS] [ROUNDS]
#
# BUILD_DIR holds a build with the game and the floor (default build/bench, configured
# with -DCMAKE_BUILD_TYPE=Release). Each program runs under strace, which stops it at
# its sleeps only: the reveal sleeps 3 ms after every column it shows, so the first
# sleep marks the first title picture and the last one the reveal's end, the same way
# for both programs. CPU is the program's own (user + system) from /proc, not the X
# server's. The machine may be shared: compare the ratios, which come from one run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
seconds="${2:-10}"
rounds="${3:-3}"
game="$build/platform/backend/qt/corvane"
floor="$build/bench/corvane-present-floor"
for program in "$game" "$floor" Xvfb openbox strace xdotool; do
  command -v "$program" >/dev/null || { echo "missing: $program" >&2; exit 2; }
done

work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
sleep 1
openbox >"$work/openbox.log" 2>&1 &
wm=$!
cleanup() { kill "$wm" "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
sleep 1

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sleeps() { if [ -f "$1" ]; then grep -c 'nanosleep' "$1" || true; else echo 0; fi; }
# Seconds (epoch, fractional) of the first and the end of the last traced sleep.
first_sleep() { grep -m1 'nanosleep' "$1" | awk '{print $2}'; }
last_sleep_end() { grep 'nanosleep' "$1" | tail -1 | awk '{gsub(/[<>]/, "", $NF); printf "%.6f\n", $2 + $NF}'; }

# Runs "$@" under strace until its reveal is over; prints "first_picture_ms reveal_ms pid".
reveal_run() {
  local trace="$1" out="$2"
  shift 2
  local start
  rm -f "$trace"
  start=$(date +%s.%N)
  strace -f --seccomp-bpf -ttt -T -e trace=nanosleep,clock_nanosleep -o "$trace" "$@" >"$out" 2>/dev/null &
  local pid=$!
  for _ in $(seq 1 300); do
    [ "$(sleeps "$trace")" -ge 900 ] && break
    sleep 0.1
  done
  sleep 0.2
  local first last
  first=$(first_sleep "$trace")
  last=$(last_sleep_end "$trace")
  awk -v s="$start" -v f="$first" -v l="$last" -v p="$pid" \
    'BEGIN { printf "%.0f %.0f %d\n", (f - s) * 1000, (l - f) * 1000, p }'
}

# CPU of two running programs over the same seconds of battle, in ms per 40 ms frame.
# The game's battle can be lost within seconds, and a lost battle waits in its box: only
# the seconds that end with no box up count, for both programs; a box is answered and a
# new battle started.
cpu_per_frame() {
  local counted=0 used1=0 used2=0 b1 b2 a1 a2
  for _ in $(seq 1 $((seconds * 3))); do
    [ "$counted" -ge "$seconds" ] && break
    b1=$(cpu_ticks "$1")
    b2=$(cpu_ticks "$2")
    sleep 1
    a1=$(cpu_ticks "$1")
    a2=$(cpu_ticks "$2")
    if [ "$(xdotool search --onlyvisible --name '^Corvane$' 2>/dev/null | wc -l)" -gt 1 ]; then
      xdotool key Return
      sleep 0.3
      xdotool key b
      continue
    fi
    counted=$((counted + 1))
    used1=$((used1 + a1 - b1))
    used2=$((used2 + a2 - b2))
  done
  awk -v u1="$used1" -v u2="$used2" -v hz="$ticks_per_second" -v s="$counted" \
    'BEGIN { if (s == 0) { print "0 0"; exit } printf "%.3f %.3f\n", u1 / hz * 1000 / (s * 25), u2 / hz * 1000 / (s * 25) }'
}

# The peak resident memory of a running program, in MB.
peak_rss() { awk '/^VmHWM/ { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"; }

printf '%-6s %-28s %-28s %-28s %s\n' round "first title picture ms" "reveal wall ms" "battle CPU ms/frame" \
  "peak RSS MB"
for round in $(seq 1 "$rounds"); do
  read -r f_first f_reveal f_pid < <(reveal_run "$work/floor.trace" "$work/floor.out" "$floor" reveal)
  while kill -0 "$f_pid" 2>/dev/null; do sleep 0.1; done
  read -r g_first g_reveal g_pid < <(reveal_run "$work/game.trace" "$work/game.out" "$game")
  # The floor's first title picture: its first paint plus the title timer's 40 ms is
  # what the goal compares with; its reveal starts 40 ms after that paint.
  # The battle: B starts it in the game, which has the keyboard; then the floor.
  game_pid=$(pgrep -P "$g_pid" | head -1)
  # A key can arrive before the window has the keyboard: press again until the game's
  # CPU shows a running battle (at least 10 ms in a second).
  window=$(xdotool search --sync --onlyvisible --name '^Corvane$' | head -1)
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    before=$(cpu_ticks "$game_pid")
    xdotool key --delay 40 b
    sleep 1
    [ $(( $(cpu_ticks "$game_pid") - before )) -ge $(( ticks_per_second / 100 )) ] && break
  done
  "$floor" battle >/dev/null 2>&1 &
  b_pid=$!
  sleep 1
  read -r g_cpu f_cpu < <(cpu_per_frame "$game_pid" "$b_pid")
  g_rss=$(peak_rss "$game_pid")
  f_rss=$(peak_rss "$b_pid")
  kill "$b_pid" "$game_pid" 2>/dev/null || true
  wait "$b_pid" 2>/dev/null || true
  while kill -0 "$g_pid" 2>/dev/null; do sleep 0.1; done
  printf '%-6s %-28s %-28s %-28s %s\n' "$round" \
    "$g_first / $f_first = $(awk -v a="$g_first" -v b="$f_first" 'BEGIN{printf "%.2f", a/b}')" \
    "$g_reveal / $f_reveal = $(awk -v a="$g_reveal" -v b="$f_reveal" 'BEGIN{printf "%.2f", a/b}')" \
    "$(awk -v a="$g_cpu" -v b="$f_cpu" 'BEGIN { if (a == 0) print "no battle ran (lost or key missed)"; else printf "%s / %s = %.2f", a, b, a / b }')" \
    "$g_rss / $f_rss"
done
