#!/usr/bin/env bash
# Long runs of the menu on the host build: N consecutive headless sessions
# (default 1,000) on one copy of the demo set-up, each switching to the next
# configuration and quitting; every copy is checked, and the peak memory and
# the open file descriptors of each session are recorded. Then a 10 MB
# AUTOEXEC.nnn is copied and its peak memory set against a small copy's, and,
# when the reliability tests are built, their count of injected faults
# survived is printed.
#
#   scripts/long_run.sh [SESSIONS] [BUILD_DIR]      (BUILD_DIR default build/host)
#
# Exits non-zero when a session ends wrongly, a copy differs, or memory or
# descriptors grow (peak memory of the last ten sessions more than 2 MB above
# the first ten, or a session that holds more descriptors at its exit than
# the first one did).
set -euo pipefail

sessions=${1:-1000}
build=${2:-build/host}
cd "$(dirname "$0")/.."
bin=$build/bin/mirsant
demo=$build/demo/C
for need in "$bin" "$demo/MIRSANT/MIRSANT.DAT" /usr/bin/time; do
    [ -e "$need" ] || { echo "long_run: $need missing (build the host programs and the demo first)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/long_run.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/C"

# One session: switch to slot (its digit key), close the report, quit with Ja.
# Sets rss (peak, KB), fds (descriptors open at exit) and status. The text
# dump goes into a FIFO: the menu's exit waits there for a reader, which is
# the moment to count what it still holds open.
mkfifo "$work/dump"
session() {
    local key=$1 script=$work/script.$1
    [ -e "$script" ] || printf 'wait 2500\nkey %s\nwait 700\nkey Enter\nwait 700\nkey J\nwait 2000\nkey Enter\nwait 1700\nkey Esc\nwait 700\nkey J\nwait 2000\n' "$key" >"$script"
    /usr/bin/time -f %M -o "$work/rss" "$bin" --headless --no-mouse --clock "2026-03-04 10:15:00" --max-time 30 \
        --drive "C=$work/C" --program 'C:\MIRSANT\MIRSANT.EXE' --script "$script" --text-dump "$work/dump" &
    local timer=$! child="" where="" list
    fds=-1
    while kill -0 "$timer" 2>/dev/null; do
        # The menu is the child of time.
        # (These /proc files end without a line end: read fails but sets.)
        [ -n "$child" ] || read -r child _ 2>/dev/null <"/proc/$timer/task/$timer/children" || true
        [ -n "$child" ] || continue
        where=""
        read -r where 2>/dev/null <"/proc/$child/wchan" || true
        if [ "$where" = wait_for_partner ]; then
            list=(/proc/"$child"/fd/*)
            fds=${#list[@]}
            cat "$work/dump" >/dev/null
            break
        fi
    done
    status=0
    wait "$timer" || status=$?
    rss=$(tail -n 1 "$work/rss")
}

ext() { printf '%03d' "$1"; }

bad=0
rss_first=0 rss_last=0 fds_first=0 fds_last=0 fds_max=0
start=$(date +%s.%N)
for ((i = 1; i <= sessions; i++)); do
    slot=$(( (i - 1) % 10 + 1 ))
    session $((slot % 10))
    if [ "$status" -ne 0 ]; then
        echo "long_run: session $i (slot $slot) ended with $status" >&2; bad=$((bad + 1))
    fi
    # The copy's rules on text with CR LF line ends leave these files as they are.
    for pair in "AUTOEXEC.BAT AUTOEXEC" "CONFIG.SYS CONFIG"; do
        set -- $pair
        if ! cmp -s "$work/C/$1" "$work/C/MIRSANT/$2.$(ext "$slot")"; then
            echo "long_run: session $i: $1 is not $2.$(ext "$slot")" >&2; bad=$((bad + 1))
        fi
    done
    extra=$(ls "$work/C" | grep -v -x -e AUTOEXEC.BAT -e CONFIG.SYS -e MIRSANT || true)
    [ -z "$extra" ] || { echo "long_run: session $i left $extra" >&2; bad=$((bad + 1)); }
    [ "$i" -le 10 ] && [ "$rss" -gt "$rss_first" ] && rss_first=$rss
    [ "$i" -gt $((sessions - 10)) ] && [ "$rss" -gt "$rss_last" ] && rss_last=$rss
    [ "$i" -eq 1 ] && fds_first=$fds
    fds_last=$fds
    [ "$fds" -gt "$fds_max" ] && fds_max=$fds
done
end=$(date +%s.%N)
real=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')

echo "long run: $sessions sessions in $real s real time, $bad faults"
echo "long run: peak RSS ${rss_first} KB (first ten sessions), ${rss_last} KB (last ten)"
echo "long run: open fds at exit ${fds_first} (first session), ${fds_last} (last), ${fds_max} (most)"
[ "$rss_last" -le $((rss_first + 2048)) ] || { echo "long_run: peak memory grew" >&2; bad=$((bad + 1)); }
[ "$fds_first" -ge 0 ] && [ "$fds_max" -le "$fds_first" ] || { echo "long_run: descriptors grew or went uncounted" >&2; bad=$((bad + 1)); }

# A 10 MB start file against a small one, each on a fresh copy.
copy_rss() {
    rm -rf "$work/C" && cp -r "$demo" "$work/C"
    [ -z "${1:-}" ] || cp "$1" "$work/C/MIRSANT/AUTOEXEC.004"
    session 4
    [ "$status" -eq 0 ] || { echo "long_run: copy ended with $status" >&2; bad=$((bad + 1)); }
    [ -z "${1:-}" ] || cmp -s "$1" "$work/C/AUTOEXEC.BAT" || { echo "long_run: 10 MB copy differs" >&2; bad=$((bad + 1)); }
}
copy_rss
small=$rss
awk 'BEGIN { while (n < 10485760) { line = sprintf("ECHO Zeile %d %s\r\n", i++, substr("................................................................................", 1, i % 80)); printf "%s", line; n += length(line) } }' >"$work/big"
copy_rss "$work/big"
echo "long run: 10 MB AUTOEXEC.004 copied with peak RSS $rss KB, a small one with $small KB"
[ "$rss" -le $((small + 2048)) ] || { echo "long_run: the 10 MB copy took more memory" >&2; bad=$((bad + 1)); }

tests=$build/tests/reliability/reliability_test
if [ -x "$tests" ]; then
    "$tests" --gtest_filter='Injected/Faults.*' 2>/dev/null | grep '^reliability:' || true
fi
[ "$bad" -eq 0 ]
