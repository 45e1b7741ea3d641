#!/usr/bin/env bash
# latency-side-by-side.sh: the delay from a key-down to the first picture on the screen
# in which the fighter has moved, for the Qt program under Xvfb and corvane.exe under
# Wine, each beside its floor in the same run: a bare program with the same 40 ms timer
# that draws and then moves a block on the same keys, as the game's tick does
# (corvane-present-floor latency; bench/latency/Win32Floor.cpp for Wine). The two run
# at once on one X server and take turns: rounds of presses, the floor first, with the
# same moments of the tick (bench/latency/Driver.cpp says how a press is timed). The
# page's leg is bench/web/LatencyBench.py.
#
#   bench/latency-side-by-side.sh qt BENCH_BUILD_DIR [PRESSES] [ROUNDS] [SEED]
#   bench/latency-side-by-side.sh wine BENCH_BUILD_DIR WINDOWS_BUILD_DIR [PRESSES] [ROUNDS] [SEED]
#
# BENCH_BUILD_DIR is a bench preset build with corvane, corvane-present-floor and
# corvane-latency; WINDOWS_BUILD_DIR a finished scripts/build-windows.sh build. Prints
# the median, 95th percentile and maximum of each and the game's less the floor's, in
# milliseconds. The machine may be shared: compare the differences, which come from one
# run. CORVANE_LATENCY_TRACE=1 has the driver tell of every press; CORVANE_LATENCY_SHOT=
# FILE.png keeps a picture of the screen (and FILE.png.tree its windows) if it gives up.
set -euo pipefail
cd "$(dirname "$0")/.."
leg="${1:?usage: latency-side-by-side.sh qt|wine BENCH_BUILD_DIR ...}"
build="${2:?bench build directory}"
shift 2
if [ "$leg" = wine ]; then
  windows_build="${1:?Windows build directory}"
  shift
fi
presses="${1:-150}"
rounds="${2:-3}"
seed="${3:-$RANDOM}"
driver="$build/bench/corvane-latency"
game="$build/platform/backend/qt/corvane"
floor="$build/bench/corvane-present-floor"
for program in "$driver" Xvfb xdotool xwininfo; do
  command -v "$program" >/dev/null || { echo "missing: $program" >&2; exit 2; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ "$leg" = wine ]; then wineserver -k 2>/dev/null || true; fi
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The X server, on a display it picks itself.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 2200x900x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <&"$displayfd"
export DISPLAY=":$number"

# WINDOW,X,Y,WIDTH,HEIGHT of a window, the area being its inside on the screen.
area_of() {
  xwininfo -id "$1" | awk -v w="$1" '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { width = $NF } /Height:/ { height = $NF }
    END { printf "%s,%d,%d,%d,%d\n", w, x, y, width, height }'
}
# The first visible window named $1 (a pattern), waited for.
window_named() {
  local found=""
  for _ in $(seq 1 600); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { echo "no window named $1" >&2; exit 1; }
  echo "$found"
}

case "$leg" in
qt)
  "$floor" latency 1100 50 >/dev/null 2>&1 &
  pids+=($!)
  "$game" >/dev/null 2>&1 &
  pids+=($!)
  game_window=$(window_named '^Corvane$')
  floor_window=$(window_named '^corvane-present-floor$')
  # No window manager: the driver gives each window the keyboard itself. A lost battle's
  # box is the other window of that name: Return answers it, and B starts a new battle.
  cat >"$work/recover.sh" <<RECOVER
for box in \$(xdotool search --onlyvisible --name '^Corvane\$'); do
  [ "\$box" = $game_window ] || xdotool windowfocus --sync "\$box" key Return
done
sleep 0.3
xdotool windowfocus --sync $game_window key b
RECOVER
  recover="bash $work/recover.sh"
  game_target="$(area_of "$game_window"),-1,-1,$recover"
  floor_target="$(area_of "$floor_window"),-1,-1,"
  ;;
wine)
  exe="$windows_build/platform/backend/win32/corvane.exe"
  floor_exe="$work/corvane-latency-floor.exe"
  x86_64-w64-mingw32-g++ -O2 -static -municode -mwindows -I. bench/latency/Win32Floor.cpp \
    -o "$floor_exe"
  source scripts/wine-prefix.sh
  wine_prefix "$windows_build"
  wine_prefix_boot /dev/null
  # Both programs in one Wine desktop, as the end-to-end test runs the game: the game's
  # window at (130, 50), the floor's at (1150, 50). Wine gives the keyboard to the window
  # that was clicked last: the driver clicks a corner of the inside of each, away from
  # the fighter and the block.
  # The desktop is named and sized on the command line: the prefix's own settings stay.
  wine_chinese wine explorer /desktop=Latency,2100x800 "$exe" >/dev/null 2>&1 &
  pids+=($!)
  desktop=$(window_named '^Latency - Wine desktop$')
  xdotool windowmove --sync "$desktop" 0 0
  wine explorer /desktop=Latency,2100x800 "$floor_exe" >/dev/null 2>&1 &
  pids+=($!)
  # A lost battle's box is a small window of the game's name: its button is clicked;
  # then the game's window is clicked and B starts a new battle.
  cat >"$work/recover.sh" <<'RECOVER'
for box in $(xdotool search --onlyvisible --name '^Corvane$'); do
  # (xwininfo: xdotool counts the desktop's place twice for the windows inside it)
  read -r x y width height < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
  if [ "$width" -lt 400 ]; then
    xdotool mousemove $((x + width / 2)) $((y + height - 27)) click 1 sleep 0.2
  fi
done
sleep 0.3
xdotool mousemove 1000 130 click 1 sleep 0.2 key b
RECOVER
  recover="bash $work/recover.sh"
  game_target="$desktop,0,0,1100,800,1000,130,$recover"
  floor_target="$desktop,1100,0,1000,800,2020,130,"
  ;;
*)
  echo "latency-side-by-side.sh: unknown leg '$leg' (qt or wine)" >&2
  exit 2
  ;;
esac

echo "leg $leg on $DISPLAY, $presses presses in $rounds rounds, seed $seed, load $(cut -d' ' -f1-3 /proc/loadavg)"
if ! "$driver" "$presses" "$rounds" "$seed" "$game_target" "$floor_target"; then
  # What the screen showed when the driver gave up, for a look at why.
  if [ -n "${CORVANE_LATENCY_SHOT:-}" ]; then
    import -window root "$CORVANE_LATENCY_SHOT"
    xwininfo -root -tree >"$CORVANE_LATENCY_SHOT.tree" 2>&1 || true
  fi
  exit 1
fi
