#!/bin/sh
# window_sessions.sh MIRSANT DEMO_ROOT
# Runs the menu interactively in its window on an Xvfb display, three times:
# by keyboard (4, Enter, J, OK, W, J: warm start with configuration 4 in
# place), by mouse (entry 2, entry 2 again, J, OK, the quit button, Ja: quit
# with configuration 2 in place), and by mouse in a window resized to a
# picture at scale 2 with black borders (the same with entry 3). Exit 77: no
# Xvfb or xdotool here.
menu=$1 demo=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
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
for i in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
unset SDL_VIDEODRIVER

# start_menu NAME: the menu on a fresh copy of the demo, in the background.
start_menu() {
    rm -rf "$work/$1"; cp -r "$demo" "$work/$1"
    "$menu" --drive C="$work/$1" --program 'C:\MIRSANT\MIRSANT.EXE' C: >"$work/$1.out" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Mirsant$' | head -1)
    [ -n "$window" ] || fail "$1: no window"
    sleep 1.5  # the start-up pause before the main screen
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640)) left=0 top=0
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# end_menu NAME CODE: waits for the menu to end with the exit code.
end_menu() {
    for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "$1: the menu did not end"; }
    wait "$pid"; code=$?
    [ "$code" = "$2" ] || { cat "$work/$1.out"; fail "$1: exit code $code, expected $2"; }
}
# press: a left click where the pointer is. A dialog places the pointer on
# its default button and holds it in its range, where host motion only adds
# to the pointer's position, so dialog buttons are clicked in place.
press() {
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
    sleep 0.6
}
# click X Y: a left click at screen pixel (X, Y) of the main screen.
# It moves twice, so that the last motion comes after any dialog has let the
# pointer go: only then does the pointer follow the hand again.
click() {
    xdotool mousemove --window "$window" $((left + $1 * scale + 2)) $((top + $2 * scale + 2))
    sleep 0.4
    xdotool mousemove --window "$window" $((left + $1 * scale)) $((top + $2 * scale))
    sleep 0.3
    press
}

start_menu keys
for k in 4 Return j; do xdotool key "$k"; sleep 0.6; done
sleep 1   # the copy and its report
xdotool key Return; sleep 1.2
xdotool key w; sleep 0.6
xdotool key j
end_menu keys 1
cmp -s "$work/keys/AUTOEXEC.BAT" "$demo/MIRSANT/AUTOEXEC.004" || fail "keys: AUTOEXEC.BAT is not configuration 4"
cmp -s "$work/keys/CONFIG.SYS" "$demo/MIRSANT/CONFIG.004" || fail "keys: CONFIG.SYS is not configuration 4"

start_menu mouse
click 200 160          # list entry 2 (y 146-178)
click 200 160          # the selected entry again: the switch question
xdotool key j; sleep 1.6
press                  # "OK" of the report, where the pointer waits
sleep 1.2              # button 1 stays pressed for 500 ms
click 540 430          # button 5 (y 398-466): the quit question
press                  # "Ja", where the pointer waits
end_menu mouse 0
cmp -s "$work/mouse/AUTOEXEC.BAT" "$demo/MIRSANT/AUTOEXEC.002" || fail "mouse: AUTOEXEC.BAT is not configuration 2"
cmp -s "$work/mouse/CONFIG.SYS" "$demo/MIRSANT/CONFIG.002" || fail "mouse: CONFIG.SYS is not configuration 2"
start_menu resized
# 1290 x 990 holds the picture twice over: 1280 x 960, 5 and 15 pixels in.
# Moved to the corner first, so that all of it is on the 1280 x 1024 screen.
xdotool windowmove "$window" 0 0 windowsize "$window" 1290 990; sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1290 ] && [ "$HEIGHT" = 990 ] || fail "resized: the window is ${WIDTH}x$HEIGHT"
scale=2 left=5 top=15
click 200 196          # list entry 3 (y 182-214)
click 200 196
xdotool key j; sleep 1.6
press
sleep 1.2
click 540 430
press
end_menu resized 0
cmp -s "$work/resized/AUTOEXEC.BAT" "$demo/MIRSANT/AUTOEXEC.003" || fail "resized: AUTOEXEC.BAT is not configuration 3"
echo "all three window sessions ended as expected"
