#!/bin/sh
# window_sessions.sh MIRSANT DEMO_ROOT WINDOW_SHOT
# Runs the menu interactively in its window on an Xvfb display, three times:
# by keyboard (4, Enter, J, OK, W, J: warm start with configuration 4 in
# place), by mouse (entry 2, entry 2 again, J, OK, the quit button, Ja: quit
# with configuration 2 in place), and by mouse in a window resized to a
# picture at scale 2 with black borders (the same with entry 3). After each
# key or click it waits for the window to change and settle (WINDOW_SHOT,
# from window_shot.cpp beside this script), so a slow machine only makes it
# slower. Exit 77: no Xvfb, xdotool or WINDOW_SHOT here.
menu=$1 demo=$2 shot=$3
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
[ -x "$shot" ] || { echo "SKIPPED: no window_shot (it needs libx11-dev)"; exit 77; }
work=$(mktemp -d /tmp/mirsant-window-XXXXXX)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
unset SDL_VIDEODRIVER

# The clock field (picture pixels 324..510 by 26..68) in window pixels,
# left out of every comparison: its minute may turn at any moment.
clock_field() {
    echo $((left + 324 * scale)) $((top + 26 * scale)) $((left + 511 * scale - 1)) $((top + 69 * scale - 1))
}
# settle FROM: waits until the window differs from the hash FROM ("-": until
# it shows anything) and then holds still.
settle() {
    "$shot" settle "$window" "$1" 60000 $(clock_field) >/dev/null || fail "$session: the window did not settle after $2"
}
# act COMMAND...: the command (a key, a click), then the window settled
# after what it did.
act() {
    before=$("$shot" hash "$window" $(clock_field)) || fail "$session: no picture of the window"
    "$@"
    settle "$before" "$*"
}

# start_menu NAME: the menu on a fresh copy of the demo, in the background,
# its main screen up.
start_menu() {
    session=$1
    rm -rf "$work/$1"; cp -r "$demo" "$work/$1"
    "$menu" --drive C="$work/$1" --program 'C:\MIRSANT\MIRSANT.EXE' C: >"$work/$1.out" 2>&1 &
    pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Mirsant$' | head -1)
    [ -n "$window" ] || fail "$1: no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640)) left=0 top=0
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    settle - "the start"
}
# end_menu NAME CODE: waits for the menu to end with the exit code.
end_menu() {
    for i in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "$1: the menu did not end"; }
    wait "$pid"; code=$?
    [ "$code" = "$2" ] || { cat "$work/$1.out"; fail "$1: exit code $code, expected $2"; }
}
# press: a left click where the pointer is. A dialog places the pointer on
# its default button and holds it in its range, where host motion only adds
# to the pointer's position, so dialog buttons are clicked in place. The
# button is held until the menu has drawn what it pressed: a release that
# came before the menu looked would lose the click.
press() {
    held=$("$shot" hash "$window" $(clock_field)) || fail "$session: no picture of the window"
    xdotool mousedown 1
    "$shot" change "$window" "$held" 60000 $(clock_field) >/dev/null
    xdotool mouseup 1
}
# click X Y: a left click at screen pixel (X, Y) of the main screen. It
# moves twice, so that there is a motion even when the hand is there
# already: only a motion puts the pointer under the hand again.
click() {
    xdotool mousemove --window "$window" $((left + $1 * scale + 2)) $((top + $2 * scale + 2))
    xdotool mousemove --window "$window" $((left + $1 * scale)) $((top + $2 * scale))
    press
}

start_menu keys
for k in 4 Return j Return w; do act xdotool key "$k"; done
xdotool key j
end_menu keys 1
cmp -s "$work/keys/AUTOEXEC.BAT" "$demo/MIRSANT/AUTOEXEC.004" || fail "keys: AUTOEXEC.BAT is not configuration 4"
cmp -s "$work/keys/CONFIG.SYS" "$demo/MIRSANT/CONFIG.004" || fail "keys: CONFIG.SYS is not configuration 4"

start_menu mouse
act click 200 160      # list entry 2 (y 146-178)
act click 200 160      # the selected entry again: the switch question
act xdotool key j      # the copy and its report
act press              # "OK" of the report, where the pointer waits
act click 540 430      # button 5 (y 398-466): the quit question
press                  # "Ja", where the pointer waits
end_menu mouse 0
cmp -s "$work/mouse/AUTOEXEC.BAT" "$demo/MIRSANT/AUTOEXEC.002" || fail "mouse: AUTOEXEC.BAT is not configuration 2"
cmp -s "$work/mouse/CONFIG.SYS" "$demo/MIRSANT/CONFIG.002" || fail "mouse: CONFIG.SYS is not configuration 2"

start_menu resized
# 1290 x 990 holds the picture twice over: 1280 x 960, 5 and 15 pixels in.
# Moved to the corner first, so that all of it is on the 1280 x 1024 screen.
before=$("$shot" hash "$window" $(clock_field)) || fail "resized: no picture of the window"
xdotool windowmove "$window" 0 0 windowsize "$window" 1290 990
for i in $(seq 300); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = 1290 ] && [ "$HEIGHT" = 990 ] && break
    sleep 0.1
done
[ "$WIDTH" = 1290 ] && [ "$HEIGHT" = 990 ] || fail "resized: the window is ${WIDTH}x$HEIGHT"
scale=2 left=5 top=15
settle "$before" "the resize"
act click 200 196      # list entry 3 (y 182-214)
act click 200 196
act xdotool key j
act press
act click 540 430
press
end_menu resized 0
cmp -s "$work/resized/AUTOEXEC.BAT" "$demo/MIRSANT/AUTOEXEC.003" || fail "resized: AUTOEXEC.BAT is not configuration 3"
echo "all three window sessions ended as expected"
