#!/usr/bin/env bash
# wine-side-by-side.sh: corvane.exe under Wine beside the Linux corvane on this machine,
# side by side under one Xvfb, round after round: the title reveal's wall time of each,
# and the CPU per frame of each over the same seconds of one battle, with ratios.
#
#   bench/wine-side-by-side.sh [LINUX_BUILD_DIR] [WINDOWS_BUILD_DIR] [BATTLE_SECONDS] [ROUNDS]
#
# LINUX_BUILD_DIR holds a Release build with the Qt program (default build);
# WINDOWS_BUILD_DIR a finished scripts/build-windows.sh build (default build/windows),
# whose Wine prefix (made here if missing) it runs in, in the prefix's Wine desktop as
# the end-to-end test runs it. As in present-side-by-side.sh, each
# program runs under strace, which stops it only at its sleeps: the reveal sleeps 3 ms
# after every column it shows (Wine's Sleep is a pselect6 with no descriptors), so the
# first such sleep marks the first title picture and the end of the last one the reveal's
# end, the same way for both programs. The reveals run one after the other; the battles
# at the same time, so that both see the same load. CPU is the programs' own (all their
# threads, from /proc), not the X server's; for Wine also that of its server, which passes
# every message and the X requests' replies of the program's windows. The machine may be
# shared: compare the ratios, which come from one run.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build="${1:-build}"
windows_build="${2:-build/windows}"
seconds="${3:-10}"
rounds="${4:-3}"
game="$linux_build/platform/backend/qt/corvane"
exe="$windows_build/platform/backend/win32/corvane.exe"
for program in "$game" "$exe" Xvfb strace xdotool wine wineserver; do
  command -v "$program" >/dev/null || { echo "missing: $program" >&2; exit 2; }
done

source scripts/wine-prefix.sh
wine_prefix "$windows_build"
wine_prefix_boot /dev/null
wineserver -k 2>/dev/null || true

work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
# Wide enough for the Linux window at its place (130, 50) and the Wine desktop beside it,
# so that neither hides the other. No window manager: the script gives each program the
# keyboard itself.
Xvfb "$display" -screen 0 2560x900x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
# Every window of the prefix opens in its Wine desktop, as in the end-to-end test. Wine's
# own processes (the server, the device services) start here and stay, as they would on a
# desktop where Wine already runs.
wine_chinese wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine_chinese wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f \
  >/dev/null 2>&1

# CPU time in nanoseconds of all threads of process $1 (the scheduler's own count, finer
# than /proc/PID/stat's clock ticks).
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ total += $1 } END { printf "%d\n", total }'; }
# The reveal's sleeps: 3 ms, as nanosleep (Linux) or pselect6 with no descriptors (Wine,
# which asks for what is left of the 3 ms), of the thread that sleeps most so: the
# program's main thread.
short_sleeps() {
  if [ -f "$1" ]; then
    grep -E 'nanosleep|pselect6\(0, NULL, NULL, NULL' "$1" |
      grep -E 'tv_sec=0, tv_nsec=([0-9]{1,6}|[0-2][0-9]{6}|3000000)\}' || true
  fi
}
sleeper() { short_sleeps "$1" | awk '{print $1}' | sort | uniq -c | sort -rn | awk 'NR==1{print $2}'; }
reveal_sleeps() { short_sleeps "$1" | awk -v p="$(sleeper "$1")" '$1 == p'; }
first_sleep() { reveal_sleeps "$1" | awk 'NR == 1 {print $2}'; }
last_sleep_end() { reveal_sleeps "$1" | tail -1 | awk '{gsub(/[<>]/, "", $NF); printf "%.6f\n", $2 + $NF}'; }
# The Wine server of this prefix.
wine_server_pid() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    if [[ "$(cat "${environ%/environ}/comm" 2>/dev/null)" == wineserver* ]] &&
      tr '\0' '\n' <"$environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      basename "${environ%/environ}"
      return
    fi
  done
}

# Runs "$@" under strace until its reveal is over; prints "first_picture_ms reveal_ms pid",
# pid being the program's own (its main thread's).
reveal_run() {
  local trace="$1"
  shift
  local start
  start=$(date +%s.%N)
  strace -f --seccomp-bpf -ttt -T -e trace=nanosleep,clock_nanosleep,pselect6 -o "$trace" \
    "$@" >/dev/null 2>&1 &
  # The reveal is over when its sleeps have begun and stopped for half a second.
  local count=0 previous=-1
  for _ in $(seq 1 240); do
    sleep 0.5
    count=$(reveal_sleeps "$trace" | wc -l)
    if [ "$count" -ge 100 ] && [ "$count" -eq "$previous" ]; then
      break
    fi
    previous=$count
  done
  local first last
  first=$(first_sleep "$trace")
  last=$(last_sleep_end "$trace")
  awk -v s="$start" -v f="$first" -v l="$last" -v p="$(sleeper "$trace")" \
    'BEGIN { printf "%.0f %.0f %d\n", (f - s) * 1000, (l - f) * 1000, p }'
}

# CPU over the same seconds of battle, in ms per 40 ms frame: of the Linux program ($1,
# its window $2), of corvane.exe ($3, its desktop $4) and of Wine's server ($5). A battle
# can be lost within seconds and then waits in its box, using next to no CPU: only the
# seconds in which both programs ran a battle (3 ms of CPU or more) count; a box is
# answered and a new battle started.
cpu_per_frame() {
  local counted=0 linux=0 exe=0 server=0 b1 b2 b3 a1 a2 a3
  for _ in $(seq 1 $((seconds * 3))); do
    [ "$counted" -ge "$seconds" ] && break
    b1=$(cpu_ns "$1") b2=$(cpu_ns "$3") b3=$(cpu_ns "$5")
    sleep 1
    a1=$(cpu_ns "$1") a2=$(cpu_ns "$3") a3=$(cpu_ns "$5")
    if [ $((a1 - b1)) -lt 3000000 ] || [ $((a2 - b2)) -lt 3000000 ]; then
      [ $((a1 - b1)) -lt 3000000 ] && answer_and_start "$2"
      [ $((a2 - b2)) -lt 3000000 ] && answer_and_start "$4"
      continue
    fi
    counted=$((counted + 1))
    linux=$((linux + a1 - b1)) exe=$((exe + a2 - b2)) server=$((server + a3 - b3))
  done
  awk -v l="$linux" -v e="$exe" -v w="$server" -v s="$counted" 'BEGIN {
    if (s == 0) { print "0 0 0"; exit }
    printf "%.3f %.3f %.3f\n", l / 1e6 / (s * 25), e / 1e6 / (s * 25), w / 1e6 / (s * 25) }'
}

# Answers a box that the window's program shows (Return), then starts a battle (B).
answer_and_start() {
  xdotool windowfocus --sync "$1"
  xdotool key Return
  sleep 0.3
  xdotool key b
}

# Gives the window the keyboard and types B, which starts a battle.
start_battle() {
  xdotool windowfocus --sync "$1"
  xdotool key --delay 40 b
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '%-6s %-26s %-26s %-44s\n' round "first title picture ms" "reveal wall ms" \
  "battle CPU ms/frame: exe + server / linux"
printf '%-6s %-26s %-26s %-44s\n' "" "(wine / linux)" "(wine / linux)" ""
for round in $(seq 1 "$rounds"); do
  read -r l_first l_reveal l_pid < <(reveal_run "$work/linux.trace" "$game")
  read -r w_first w_reveal w_pid < <(reveal_run "$work/wine.trace" \
    env LOCPATH="$wine_locales" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    wine "$exe")
  server=$(wine_server_pid)
  linux_window=$(xdotool search --onlyvisible --pid "$l_pid" --name '^Corvane$' | head -1)
  wine_desktop=$(xdotool search --onlyvisible --name '^Default - Wine desktop$' | head -1)
  xdotool windowmove --sync "$wine_desktop" 1100 0
  start_battle "$linux_window"
  start_battle "$wine_desktop"
  sleep 1
  read -r l_cpu w_cpu s_cpu < <(cpu_per_frame "$l_pid" "$linux_window" "$w_pid" "$wine_desktop" \
    "$server")
  w_total=$(awk -v a="$w_cpu" -v b="$s_cpu" 'BEGIN { printf "%.3f", a + b }')
  kill "$l_pid" "$w_pid" 2>/dev/null || true
  sleep 1
  printf '%-6s %-26s %-26s %-44s\n' "$round" \
    "$w_first / $l_first = $(ratio "$w_first" "$l_first")" \
    "$w_reveal / $l_reveal = $(ratio "$w_reveal" "$l_reveal")" \
    "$(if [ "$l_cpu" = 0 ]; then echo "no battle ran (keys missed)"; else
      echo "$w_cpu + $s_cpu / $l_cpu = $(ratio "$w_total" "$l_cpu")"; fi)"
done
