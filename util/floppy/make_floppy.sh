#!/bin/sh
# Makes a 1.44 MB FAT floppy image with mtools: in its root the kit
# (cmake/Kit.cmake: INSTALL.COM, the COM files, the image file MIRSANT.BLD,
# MENU.BAT) and the German read-me LIESMICH.TXT beside this script (both
# texts CP437, CR LF); under BEISPIEL\ the demo set-up (list, settings, the
# twenty configuration files and the demo's own AUTOEXEC.BAT and CONFIG.SYS)
# as examples to copy from; LIZENZ.TXT, the licence (util/package's German
# text, then LICENSE). The root holds no configuration: a menu started there
# cannot put demo files over a machine's own start files.
# Usage: make_floppy.sh IMAGE COM_DIR DEMO_DIR MENU_BAT
set -e
image=$1 coms=$2 demo=$3 menu=$4
here=$(dirname "$0")
programs=$(sh "$here/../kit_files.sh" -d "$coms" installer program) || { echo "floppy: build the dos build first" >&2; exit 1; }
images=$(sh "$here/../kit_files.sh" images) batch=$(sh "$here/../kit_files.sh" batch)
[ -f "$demo/MIRSANT/MIRSANT.DAT" ] || { echo "floppy: no demo set-up in $demo" >&2; exit 1; }
tmp=$image.tmp
rm -f "$tmp"
mformat -C -f 1440 -v MIRSANT -i "$tmp" ::
top=$(dirname "$0")/../..
cat "$top/util/package/LIZENZ.TXT" "$top/LICENSE" | iconv -f UTF-8 -t CP437 | sed 's/$/\r/' > "$tmp.txt"
mcopy -i "$tmp" "$tmp.txt" ::LIZENZ.TXT
rm -f "$tmp.txt"
for com in $programs; do
  mcopy -i "$tmp" "$coms/$com" ::
done
for f in $images; do
  mcopy -i "$tmp" "$demo/MIRSANT/$f" ::
done
mmd -i "$tmp" ::BEISPIEL
for f in "$demo"/MIRSANT/* "$demo"/*; do
  case " $images " in *" ${f##*/} "*) continue ;; esac
  [ -f "$f" ] && mcopy -i "$tmp" "$f" ::BEISPIEL/
done
iconv -f UTF-8 -t CP437 "$menu" | sed 's/$/\r/' > "$tmp.bat"
mcopy -i "$tmp" "$tmp.bat" "::$batch"
# The one read-me of floppy and package: @QUELLE@ is where INSTALL is,
# lines beginning @PAKET@ are the package's alone.
sed -e 's/@QUELLE@/A:/g' -e '/^@PAKET@/d' "$here/LIESMICH.TXT" | iconv -f UTF-8 -t CP437 | sed 's/$/\r/' > "$tmp.bat"
mcopy -i "$tmp" "$tmp.bat" ::LIESMICH.TXT
rm -f "$tmp.bat"
mv "$tmp" "$image"
mdir -/ -i "$image" ::
