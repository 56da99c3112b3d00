#!/usr/bin/env bash
# Prints the game's start-up and memory figures beside a bare SDL window's, measured the same
# way in the same run: the time from starting the process to its first frame on the window, the
# memory held once the title shows (after the five-second preloader) and the most held until
# then. Both run on the display in DISPLAY (say Xvfb with Mesa) with the renderer SDL picks.
#
# Start-up is noisy on a busy machine: with RUNS above one, the two programs run by turns that
# many times and every figure is the median of its runs.
#
# Usage: tools/measure-start.sh [BUILD_DIR] [SECONDS] [RUNS]   (default build/test, 9 seconds, 1 run)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/test}"
seconds="${2:-9}"
runs="${3:-1}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "measure-start: RUNS must be a positive number" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "measure-start: no DISPLAY (start Xvfb first)" >&2; exit 1; }
[ -x "$build/horsestable" ] || { echo "measure-start: no $build/horsestable" >&2; exit 1; }
# The anchor, built with the benchmarks (bench/anchors/BareSdlWindow.cpp).
[ -x "$build/bare_sdl_window" ] || { echo "measure-start: no $build/bare_sdl_window" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
now_ms() { date +%s%3N; }

# Runs a program for $seconds, then prints: first-frame-ms resident-MB peak-MB anonymous-MB.
measure() {
    local log="$work/log" start pid shown
    start="$(now_ms)"
    HS_REPORT_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy "$@" 2>"$log" >/dev/null &
    pid=$!
    sleep "$seconds"
    local rss hwm heap
    rss="$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")"
    hwm="$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")"
    # Anonymous memory: the heap and every mapping made for allocations, without the libraries.
    heap="$(awk '/^Anonymous:/ {print $2}' "/proc/$pid/smaps_rollup")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    shown="$(grep -o 'first frame presented at [0-9]*' "$log" | head -1 | grep -o '[0-9]*$' || true)"
    echo "$(( ${shown:-$start} - start )) $(( rss / 1024 )) $(( hwm / 1024 )) $(( ${heap:-0} / 1024 ))"
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for run in $(seq "$runs"); do
    measure "$build/bare_sdl_window" $((seconds + 5)) >>"$work/bare"
    # A first start: a home of its own, nothing stored yet.
    home="$work/home-$run"
    mkdir -p "$home"
    measure env -u XDG_DATA_HOME HOME="$home" "$build/horsestable" >>"$work/game"
done
# Column N of a program's runs, as their median.
figure() { awk -v n="$2" '{ print $n }' "$work/$1" | median; }
bare_ms="$(figure bare 1)" bare_rss="$(figure bare 2)" bare_peak="$(figure bare 3)" bare_heap="$(figure bare 4)"
game_ms="$(figure game 1)" game_rss="$(figure game 2)" game_peak="$(figure game 3)" game_heap="$(figure game 4)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }
[ "$runs" -gt 1 ] && echo "median of $runs runs each, by turns"
printf '%-28s %10s %12s %12s\n' "" "game" "bare window" "ratio"
printf '%-28s %8s ms %9s ms %12s\n' "first frame after start" "$game_ms" "$bare_ms" "$(ratio "$game_ms" "$bare_ms")"
printf '%-28s %8s MB %9s MB %12s\n' "resident at ${seconds} s (title)" "$game_rss" "$bare_rss" "$(ratio "$game_rss" "$bare_rss")"
printf '%-28s %8s MB %9s MB %12s\n' "most resident until then" "$game_peak" "$bare_peak" "$(ratio "$game_peak" "$bare_peak")"
printf '%-28s %8s MB %9s MB %12s\n' "anonymous at ${seconds} s" "$game_heap" "$bare_heap" "$(ratio "$game_heap" "$bare_heap")"
