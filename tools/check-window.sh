#!/usr/bin/env bash
# Checks the game's desktop window under a real X server with a window manager running: F11 to
# full screen and back gives the picture it had before, and a resized window keeps the design
# area's 5:3 shape, also after a trip to full screen. Run by hand after changing the window code:
#
#     tools/check-window.sh [GAME]        (GAME: the built game, build/test/horsestable by default)
#
# It needs Xvfb, openbox, xdotool and xwd (Debian: xvfb openbox xdotool x11-apps), which neither
# the build nor the suite needs; without them it says which is missing and exits 77 (skipped).
# With wmctrl it also maximises the window and checks F11 there and back.
# Exits 0 when every check passes, 1 otherwise. Everything it starts, it stops again.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
game="${1:-build/test/horsestable}"
SCREEN_W=1366
SCREEN_H=768

for tool in Xvfb openbox xdotool xwd; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-window: $tool is not installed: skipped"
        exit 77
    fi
done
if [ ! -x "$game" ]; then
    echo "check-window: no game at $game (build it first)"
    exit 1
fi

work="$(mktemp -d)"
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
pass() { echo "ok    $*"; }
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}

# The server picks a display number nobody uses and writes it down.
Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "check-window: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# A first start with a home of its own and no server answering, so nothing of the developer's
# shows and nothing is written into their home.
mkdir "$work/home"
HOME="$work/home" SDL_AUDIODRIVER=dummy "$game" --consent-server http://127.0.0.1:1/ \
    --promotion-server http://127.0.0.1:1/ >"$work/game.log" 2>&1 &
pids+=($!)
win=""
for _ in $(seq 100); do
    win="$(xdotool search --name "Starmane" 2>/dev/null | head -n 1)"
    [ -n "$win" ] && break
    sleep 0.1
done
if [ -z "$win" ]; then
    echo "check-window: the game opened no window"
    cat "$work/game.log"
    exit 1
fi

# "W H" of the game's window.
size() {
    local geometry
    geometry="$(xdotool getwindowgeometry --shell "$win")"
    echo "$(sed -n 's/^WIDTH=//p' <<<"$geometry") $(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
}
# Waits until the window has stopped changing size and prints that size.
settled() {
    local last now
    last="$(size)"
    for _ in $(seq 30); do
        sleep 0.2
        now="$(size)"
        [ "$now" = "$last" ] && break
        last="$now"
    done
    sleep 0.5
    size
}
fiveByThree() {
    local w="$1" h="$2" d
    d=$((3 * w - 5 * h))
    [ "${d#-}" -le 5 ]
}
shot() { xwd -root -silent >"$1"; }
# Takes pictures until one equals `$1` (the game may still be drawing), at most a few seconds.
sameAs() {
    for _ in $(seq 10); do
        shot "$work/now.xwd"
        cmp -s "$1" "$work/now.xwd" && return 0
        sleep 0.3
    done
    return 1
}

sleep 8 # past the preloader, on the still title screen
read -r w0 h0 <<<"$(settled)"
if fiveByThree "$w0" "$h0"; then pass "opens at ${w0} x ${h0}"; else fail "opens at ${w0} x ${h0}"; fi
shot "$work/before.xwd"

xdotool key --window "$win" F11
read -r w h <<<"$(settled)"
if [ "$w" = "$SCREEN_W" ] && [ "$h" = "$SCREEN_H" ]; then
    pass "F11: full screen, ${w} x ${h}"
else
    fail "F11: ${w} x ${h}, not the screen's ${SCREEN_W} x ${SCREEN_H}"
fi
xdotool key --window "$win" F11
read -r w h <<<"$(settled)"
if [ "$w" = "$w0" ] && [ "$h" = "$h0" ]; then
    pass "F11 again: back to ${w} x ${h}"
else
    fail "F11 again: ${w} x ${h}, not ${w0} x ${h0}"
fi
if sameAs "$work/before.xwd"; then
    pass "the picture after full screen and back is the one before"
else
    fail "the picture after full screen and back differs from the one before"
fi

# The side dragged more leads; the other follows.
xdotool windowsize "$win" 900 700
read -r w h <<<"$(settled)"
if [ "$w" = 900 ] && fiveByThree "$w" "$h"; then
    pass "resized to 900 x 700: ${w} x ${h}"
else
    fail "resized to 900 x 700: ${w} x ${h}"
fi
xdotool windowsize "$win" "$w" 400
read -r w h <<<"$(settled)"
if [ "$h" = 400 ] && fiveByThree "$w" "$h"; then
    pass "resized to height 400: ${w} x ${h}"
else
    fail "resized to height 400: ${w} x ${h}"
fi
shot "$work/small.xwd"
xdotool key --window "$win" F11
settled >/dev/null
xdotool key --window "$win" F11
read -r w2 h2 <<<"$(settled)"
if [ "$w2" = "$w" ] && [ "$h2" = "$h" ]; then
    pass "full screen and back keeps ${w} x ${h}"
else
    fail "full screen and back: ${w2} x ${h2}, not ${w} x ${h}"
fi
if sameAs "$work/small.xwd"; then
    pass "the small window's picture comes back too"
else
    fail "the small window's picture differs after full screen and back"
fi

# A maximised window is the window manager's to size; back from full screen it is maximised
# again. wmctrl (Debian: wmctrl) asks the window manager for it; without it this is left out.
if command -v wmctrl >/dev/null; then
    wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
    read -r wm hm <<<"$(settled)"
    shot "$work/maximised.xwd"
    xdotool key --window "$win" F11
    settled >/dev/null
    xdotool key --window "$win" F11
    read -r w h <<<"$(settled)"
    if [ "$w" = "$wm" ] && [ "$h" = "$hm" ] && [ "$h" -le "$SCREEN_H" ]; then
        pass "maximised (${wm} x ${hm}), full screen and back: ${w} x ${h}"
    else
        fail "maximised (${wm} x ${hm}), full screen and back: ${w} x ${h}"
    fi
    if sameAs "$work/maximised.xwd"; then
        pass "the maximised window's picture comes back too"
    else
        fail "the maximised window's picture differs after full screen and back"
    fi
else
    echo "skip  maximised window (wmctrl is not installed)"
fi

if [ "$failures" -gt 0 ]; then
    echo "check-window: $failures checks failed"
    exit 1
fi
echo "check-window: all checks passed"
