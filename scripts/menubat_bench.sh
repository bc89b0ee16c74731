#!/bin/sh
# Times MENU.BAT from the menu's exit to MENUFAIL's start, in the emulated
# machine's own clock (PIT channel 0, read by STANDIN.COM playing both
# programs), for a few failure codes, before and after: "before" is the
# MENU.BAT of the commit before the one that replaced its IF ERRORLEVEL
# ladder, "after" the one util/floppy/menu_bat.sh makes now. Three machines: DOSBox's own shell and
# FreeDOS's shell booted in DOSBox, both at cycles=fixed 3000 (a 386), and
# FreeDOS under QEMU (software emulation as fast as the host allows, so only
# the ratio tells there). Needs the dos build's testbin/, dosbox, mtools,
# qemu-system-i386 and the FreeDOS boot floppy beside the clone; a machine
# that is missing is skipped with its reason.
# Usage: scripts/menubat_bench.sh [BEFORE_MENU_BAT]
set -e
cd "$(dirname "$0")/.."
codes=${MENUBAT_CODES:-"4 97 255"}
bin=build/dos/testbin
floppy=${MIRSANT_FREEDOS_IMAGE:-../shared/freedos/FDBOOT.IMG}
work=$(mktemp -d /tmp/mirsant-menubat-XXXXXX)
trap 'rm -rf "$work"' EXIT
for f in STANDIN.COM DOSFLUSH.COM; do
    [ -f $bin/$f ] || { echo "(no $bin/$f: build the dos build first)"; exit 0; }
done

before=$work/before.bat
if [ -n "$1" ]; then
    cp "$1" "$before"
else
    rev=$(git log -1 --format=%H -S'GOTO F255' -- util/floppy/MENU.BAT 2>/dev/null || true)
    [ -n "$rev" ] && git show "$rev^:util/floppy/MENU.BAT" > "$before" 2>/dev/null || : > "$before"
fi
after=$work/after.bat
sh util/floppy/menu_bat.sh util/floppy/MENU.BAT.in common/exit_code_list.h "$after"
dos_text() { iconv -f UTF-8 -t CP437 "$1" | sed 's/$/\r/'; }

# set_up DIR BATCH DRIVE: the stand-ins, MENU.BAT, the list and the codes in
# DIR; DRIVER.BAT calls MENU.BAT once a code, STAMPS.TXT asks for the clock.
set_up() {
    mkdir -p "$1"
    for p in MIRSANT MENUFAIL WAITKEY WARMBOOT CFGCHECK; do cp $bin/STANDIN.COM "$1/$p.COM"; done
    cp $bin/DOSFLUSH.COM "$1/"
    dos_text "$2" > "$1/MENU.BAT"
    printf 'list\r\n' > "$1/MIRSANT.DAT"
    printf '%s\r\n' "$codes" > "$1/MIRSANT.RC"
    : > "$1/STAMPS.TXT"
    { printf '@ECHO OFF\r\n'
      for c in $codes; do printf 'CALL MENU.BAT %s\r\n' "$3"; done
      printf 'DOSFLUSH.COM\r\nECHO done > %s\\DONE.TXT\r\nDOSFLUSH.COM\r\n' "$3"; } > "$1/DRIVER.BAT"
}

# The milliseconds from each MIRSANT end to the MENUFAIL start after it, as
# the figure for each code and the most (STANDIN.COM writes the clocks in between).
span() {
    tr -d '\r' < "$1" | awk '
        $1 == "MENUFAIL" && $2 != "-" { ms = $2 / 1193.182; all = all (n++ ? " " : "") sprintf("%.0f", ms)
            if (n == 1 || ms > hi) hi = ms }
        END { if (n) printf "%s ms, at most %.0f", all, hi; else printf "-" }'
}

conf() {  # conf FILE AUTOEXEC-LINES...: DOSBox at a 386's speed
    f=$1; shift
    { printf '[sdl]\nfullscreen=false\noutput=surface\n[dosbox]\nmachine=svga_s3\nmemsize=16\n'
      printf '[cpu]\ncore=normal\ncycles=fixed 3000\n[mixer]\nnosound=true\n[dos]\nkeyboardlayout=none\n[autoexec]\n'
      for l in "$@"; do printf '%s\n' "$l"; done; } > "$f"
}

dosbox_shell() {  # BATCH: STAMPS.TXT of DOSBox's own shell
    d=$work/dosbox-$$; rm -rf "$d"; set_up "$d/C" "$1" C:
    conf "$d/dosbox.conf" "mount c $d/C" "c:" "CALL DRIVER.BAT" "exit"
    HOME=$d SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 dosbox -conf "$d/dosbox.conf" -exit >/dev/null 2>&1 || true
    span "$d/C/STAMPS.TXT"
}

# boot_floppy DIR BATCH: a copy of the boot floppy with the set-up in its
# root, started by its AUTOEXEC.BAT.
boot_floppy() {
    set_up "$1/files" "$2" A:
    printf '@ECHO OFF\r\nA:\\DRIVER.BAT\r\n' > "$1/files/AUTOEXEC.BAT"
    cp "$floppy" "$1/boot.img"
    for f in "$1"/files/*; do mcopy -o -i "$1/boot.img" "$f" :: ; done
}

# wait_done PID IMAGE: until DONE.TXT is on the floppy (or 600 s), then stop.
wait_done() {
    for i in $(seq 600); do
        mtype -i "$2" ::DONE.TXT >/dev/null 2>&1 && break
        sleep 1
    done
    kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true
    mtype -i "$2" ::STAMPS.TXT > "$2.stamps" 2>/dev/null || : > "$2.stamps"
    span "$2.stamps"
}

freedos_dosbox() {
    d=$work/fd-dosbox-$$; rm -rf "$d"; mkdir -p "$d"; boot_floppy "$d" "$1"
    conf "$d/dosbox.conf" "imgmount a $d/boot.img -t floppy" "boot -l a"
    HOME=$d SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy dosbox -conf "$d/dosbox.conf" >/dev/null 2>&1 &
    wait_done $! "$d/boot.img"
}

freedos_qemu() {
    d=$work/fd-qemu-$$; rm -rf "$d"; mkdir -p "$d"; boot_floppy "$d" "$1"
    qemu-system-i386 -m 16 -drive file="$d/boot.img",format=raw,if=floppy -boot a -display none >/dev/null 2>&1 &
    wait_done $! "$d/boot.img"
}

printf 'from the menu'"'"'s exit to MENUFAIL'"'"'s start, codes %s:\n' "$codes"
printf '%-40s %-24s %s\n' machine before after
row() {  # row NAME FUNCTION
    if [ -s "$before" ]; then b=$($2 "$before"); else b="(no earlier MENU.BAT)"; fi
    printf '%-40s %-24s %s\n' "$1" "$b" "$($2 "$after")"
}
if command -v dosbox >/dev/null; then
    row "DOSBox's shell, cycles=fixed 3000" dosbox_shell
else
    echo "(no dosbox)"
fi
if command -v mcopy >/dev/null && [ -f "$floppy" ]; then
    if command -v dosbox >/dev/null; then row "FreeDOS in DOSBox, cycles=fixed 3000" freedos_dosbox; fi
    if command -v qemu-system-i386 >/dev/null; then row "FreeDOS under QEMU" freedos_qemu; else echo "(no qemu-system-i386)"; fi
else
    echo "(no mtools or no FreeDOS boot floppy at $floppy)"
fi
