#!/bin/sh
# Makes a 1.44 MB FAT floppy image with mtools: the six COM files and the
# demo set-up in A:\MIRSANT\, the demo's AUTOEXEC.BAT and CONFIG.SYS in the
# root, and MENU.BAT (CP437, CR LF) that runs the menu in a loop.
# Usage: make_floppy.sh IMAGE COM_DIR DEMO_DIR MENU_BAT
set -e
image=$1 coms=$2 demo=$3 menu=$4
for com in MIRSANT COUNTDWN POWEROFF WAITKEY COLDBOOT NOTICE; do
  [ -f "$coms/$com.COM" ] || { echo "floppy: $coms/$com.COM is missing (build the dos build first)" >&2; exit 1; }
done
[ -f "$demo/MIRSANT/MIRSANT.DAT" ] || { echo "floppy: no demo set-up in $demo" >&2; exit 1; }
tmp=$image.tmp
rm -f "$tmp"
mformat -C -f 1440 -v MIRSANT -i "$tmp" ::
mmd -i "$tmp" ::MIRSANT
mcopy -i "$tmp" "$demo"/MIRSANT/* ::MIRSANT/
for com in MIRSANT COUNTDWN POWEROFF WAITKEY COLDBOOT NOTICE; do
  mcopy -i "$tmp" "$coms/$com.COM" ::MIRSANT/
done
for f in "$demo"/*; do
  [ -f "$f" ] && mcopy -i "$tmp" "$f" ::
done
iconv -f UTF-8 -t CP437 "$menu" | sed 's/$/\r/' > "$tmp.bat"
mcopy -i "$tmp" "$tmp.bat" ::MENU.BAT
rm -f "$tmp.bat"
mv "$tmp" "$image"
mdir -/ -i "$image" ::
