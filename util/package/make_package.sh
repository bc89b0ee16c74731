#!/bin/sh
# Makes the FreeDOS package: a zip (deflate, 8.3 names in capitals) with
#   APPINFO\MIRSANT.LSM      the package description
#   PROGS\MIRSANT\           the kit (cmake/Kit.cmake: INSTALL.COM, the COM files,
#                            MIRSANT.BLD, MENU.BAT)
#   PROGS\MIRSANT\BEISPIEL\  the demo set-up as examples
#   DOC\MIRSANT\LIESMICH.TXT
#   DOC\MIRSANT\LIZENZ.TXT   the licence: German, then LICENSE's English text
# Texts go in CP437 with CR LF. The entry date is SOURCE_DATE_EPOCH's when
# set (a reproducible package), else today's.
# Usage: make_package.sh ZIP COM_DIR DEMO_DIR MENU_BAT VERSION
set -e
zip=$1 coms=$2 demo=$3 menu=$4 version=$5
case $zip in /*) ;; *) zip=$PWD/$zip ;; esac
here=$(dirname "$0")
programs=$(sh "$here/../kit_files.sh" -d "$coms" installer program) || { echo "fdpackage: build the dos build first" >&2; exit 1; }
images=$(sh "$here/../kit_files.sh" images) batch=$(sh "$here/../kit_files.sh" batch)
[ -f "$demo/MIRSANT/MIRSANT.DAT" ] || { echo "fdpackage: no demo set-up in $demo" >&2; exit 1; }
command -v zip >/dev/null || { echo "fdpackage: zip is missing (apt-get install zip)" >&2; exit 1; }
if [ -n "$SOURCE_DATE_EPOCH" ]; then day=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d); else day=$(date +%Y-%m-%d); fi

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dos_text() { iconv -f UTF-8 -t CP437 "$1" | sed 's/$/\r/'; }
mkdir -p "$tree/APPINFO" "$tree/PROGS/MIRSANT/BEISPIEL" "$tree/DOC/MIRSANT"
sed "s/@VERSION@/$version/; s/@DATE@/$day/" "$here/MIRSANT.LSM" > "$tree/lsm"
dos_text "$tree/lsm" > "$tree/APPINFO/MIRSANT.LSM"
rm "$tree/lsm"
for com in $programs; do cp "$coms/$com" "$tree/PROGS/MIRSANT/"; done
for f in $images; do cp "$demo/MIRSANT/$f" "$tree/PROGS/MIRSANT/"; done
dos_text "$menu" > "$tree/PROGS/MIRSANT/$batch"
for f in "$demo"/MIRSANT/* "$demo"/*; do
  case " $images " in *" ${f##*/} "*) continue ;; esac
  [ -f "$f" ] && cp "$f" "$tree/PROGS/MIRSANT/BEISPIEL/"
done
# The floppy's read-me, for the package (see make_floppy.sh).
sed -e 's/@QUELLE@/C:\\PROGS\\MIRSANT/g' -e 's/^@PAKET@//' "$here/../floppy/LIESMICH.TXT" > "$tree/liesmich"
dos_text "$tree/liesmich" > "$tree/DOC/MIRSANT/LIESMICH.TXT"
rm "$tree/liesmich"
cat "$here/LIZENZ.TXT" "$here/../../LICENSE" | dos_text /dev/stdin > "$tree/DOC/MIRSANT/LIZENZ.TXT"
if [ -n "$SOURCE_DATE_EPOCH" ]; then find "$tree" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +; fi

rm -f "$zip"
(cd "$tree" && zip -q -X -r -Z deflate -9 "$zip" APPINFO PROGS DOC)
unzip -l "$zip"
