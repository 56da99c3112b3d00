#!/usr/bin/env bash
# Prints the memory the game holds on every screen in a real window, beside a bare SDL window's
# measured in the same run. The game takes its screen tour in the window (horsestable --tour:
# the screens of the screenshot tour, in its order, on a first start that no server answers),
# holding each screen HOLD seconds once it has settled; the resident memory is read ten times a
# second. For each screen: what it held when the tour left it, and the most it held from the
# moment the tour went to it. The bare window runs as long as the game takes to its title
# (the five-second preloader) and the title's hold, and is read at that point. Both run on the
# display in DISPLAY (say Xvfb with Mesa) with the renderer SDL picks.
#
# Usage: tools/measure-memory.sh [BUILD_DIR] [HOLD_SECONDS]   (default build/test, 3 seconds)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/test}"
hold="${2:-3}"
[ -n "${DISPLAY:-}" ] || { echo "measure-memory: no DISPLAY (start Xvfb first)" >&2; exit 1; }
[ -x "$build/horsestable" ] || { echo "measure-memory: no $build/horsestable" >&2; exit 1; }
# The anchor, built with the benchmarks (bench/anchors/BareSdlWindow.cpp).
[ -x "$build/bare_sdl_window" ] || { echo "measure-memory: no $build/bare_sdl_window" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A field of /proc/PID/status in whole megabytes, empty once the process is gone.
status_mb() { awk -v k="$2:" '$1 == k { print int($2 / 1024) }' "/proc/$1/status" 2>/dev/null || true; }
anonymous_mb() { awk '/^Anonymous:/ { print int($2 / 1024) }' "/proc/$1/smaps_rollup" 2>/dev/null || true; }

# The bare window, read when the game's title has been held (6 s to the title, then the hold).
at="$(awk -v h="$hold" 'BEGIN { printf "%.1f", 6 + h }')"
SDL_AUDIODRIVER=dummy "$build/bare_sdl_window" "$(awk -v a="$at" 'BEGIN { print int(a) + 3 }')" \
    >/dev/null 2>&1 &
bare=$!
sleep "$at"
bare_rss="$(status_mb "$bare" VmRSS)"
bare_peak="$(status_mb "$bare" VmHWM)"
bare_anon="$(anonymous_mb "$bare")"
kill "$bare" 2>/dev/null || true
wait "$bare" 2>/dev/null || true

# The game's tour, on a first start: a home of its own, nothing stored yet.
mkdir -p "$work/home"
log="$work/tour.log"
env -u XDG_DATA_HOME -u XDG_DOCUMENTS_DIR HOME="$work/home" SDL_AUDIODRIVER=dummy \
    "$build/horsestable" --tour "$hold" 2>"$log" >/dev/null &
game=$!
declare -A most=() left=() anon=()
order=()
screen=""
pending=0
peak=0
while kill -0 "$game" 2>/dev/null; do
    rss="$(status_mb "$game" VmRSS)"
    hwm="$(status_mb "$game" VmHWM)"
    [ -n "$rss" ] || break
    [ -n "$hwm" ] && peak="$hwm"
    line="$(grep -a '^\[Tour\] ' "$log" | tail -1 || true)"
    case "$line" in
        "[Tour] showing "*)
            name="${line#\[Tour\] showing }"
            if [ "$name" != "$screen" ]; then
                screen="$name"
                order+=("$name")
                most[$name]="$pending"
                pending=0
            fi
            (( rss > most[$name] )) && most[$name]="$rss"
            left[$name]="$rss"
            a="$(anonymous_mb "$game")"
            [ -n "$a" ] && anon[$name]="$a"
            ;;
        "[Tour] leaving "*)
            # What follows is the next screen's entrance.
            (( rss > pending )) && pending="$rss"
            ;;
        "[Tour] done") break ;;
        *) (( rss > pending )) && pending="$rss" ;;
    esac
    sleep 0.1
done
wait "$game" 2>/dev/null || true
grep -q '^\[Tour\] done' "$log" || { echo "measure-memory: the tour did not finish" >&2; tail -5 "$log" >&2; exit 1; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }
printf 'resident memory in a real window, MB (bare SDL window: %s resident, %s anonymous,\n' \
    "$bare_rss" "$bare_anon"
printf 'most %s, read %s s after start; each screen held %s s)\n' "$bare_peak" "$at" "$hold"
printf '%-16s %8s %8s %10s %12s\n' "screen" "held" "most" "anonymous" "held / bare"
worst=0
for name in "${order[@]}"; do
    printf '%-16s %8s %8s %10s %12s\n' "$name" "${left[$name]}" "${most[$name]}" \
        "${anon[$name]:--}" "$(ratio "${left[$name]}" "$bare_rss")"
    (( most[$name] > worst )) && worst="${most[$name]}"
done
printf '%-16s %8s %8s %10s %12s\n' "most of any" "" "$worst" "" "$(ratio "$worst" "$bare_peak")"
printf '%-16s %8s %8s %10s %12s\n' "peak (VmHWM)" "" "$peak" "" "$(ratio "$peak" "$bare_peak")"
