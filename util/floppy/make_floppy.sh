#!/bin/sh
# Makes a 1.44 MB FAT floppy image with mtools, everything in its root: the
# COM files, the demo's program files (list, settings, images, the twenty
# configuration files), the demo's AUTOEXEC.BAT and CONFIG.SYS (the targets
# of "MENU A:") and MENU.BAT (CP437, CR LF). Copied into a directory of a
# hard disk, MENU.BAT works from there alike.
# Usage: make_floppy.sh IMAGE COM_DIR DEMO_DIR MENU_BAT
set -e
image=$1 coms=$2 demo=$3 menu=$4
for com in MIRSANT COUNTDWN POWEROFF WAITKEY COLDBOOT WARMBOOT MENUFAIL NOTICE; do
  [ -f "$coms/$com.COM" ] || { echo "floppy: $coms/$com.COM is missing (build the dos build first)" >&2; exit 1; }
done
[ -f "$demo/MIRSANT/MIRSANT.DAT" ] || { echo "floppy: no demo set-up in $demo" >&2; exit 1; }
tmp=$image.tmp
rm -f "$tmp"
mformat -C -f 1440 -v MIRSANT -i "$tmp" ::
mcopy -i "$tmp" "$demo"/MIRSANT/* ::
for com in MIRSANT COUNTDWN POWEROFF WAITKEY COLDBOOT WARMBOOT MENUFAIL NOTICE; do
  mcopy -i "$tmp" "$coms/$com.COM" ::
done
for f in "$demo"/*; do
  [ -f "$f" ] && mcopy -i "$tmp" "$f" ::
done
iconv -f UTF-8 -t CP437 "$menu" | sed 's/$/\r/' > "$tmp.bat"
mcopy -i "$tmp" "$tmp.bat" ::MENU.BAT
rm -f "$tmp.bat"
mv "$tmp" "$image"
mdir -/ -i "$image" ::
