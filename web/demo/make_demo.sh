#!/bin/sh
# Writes the demo set-up of the web page into DIR, as DOS text files (code
# page 437, CR LF): MIRSANT.DAT, AUTOEXEC.001 ... CONFIG.010 from slots.txt,
# MIRSANT.CFG, AUTOEXEC.BAT and CONFIG.SYS from this folder, and the kit's
# MENU.BAT.
# Usage: make_demo.sh DIR MENU_BAT
set -e
here=$(dirname "$0")
out=$1 menu=$2
mkdir -p "$out"

# UTF-8 on stdin to a DOS text file.
dos_text() { iconv -f UTF-8 -t CP437 | sed 's/$/\r/' > "$1"; }

: > "$out/MIRSANT.DAT.utf8"
grep -v '^#' "$here/slots.txt" | while IFS='|' read -r slot files buffers lastdrive env name; do
    n=$(printf %03d "$slot")
    echo "$name" >> "$out/MIRSANT.DAT.utf8"
    dos_text "$out/CONFIG.$n" <<CONFIG
SWITCHES=/N
FILES=$files
BUFFERS=$buffers
LASTDRIVE=$lastdrive
SET MIRSANT=$slot
REM Der PC im Browser: DOS hält den Prozessor an, während es auf Tasten wartet.
IDLEHALT=1
SHELL=A:\\COMMAND.COM A:\\ /E:$env /MSG /P
CONFIG
    # The countdown leaves the report on the screen for a moment before the
    # menu takes it over. MENU is the last line, without CALL, since the
    # menu replaces AUTOEXEC.BAT while it runs.
    dos_text "$out/AUTOEXEC.$n" <<AUTOEXEC
@ECHO OFF
CTMOUSE.EXE
TIPPEN.COM
LEERLAUF.COM
PROMPT \$P\$G
PATH A:\\
ECHO.
ECHO  Konfiguration $slot ist aktiv: $name
ECHO  CONFIG.SYS hat MIRSANT=%MIRSANT% gesetzt (FILES=$files, BUFFERS=$buffers).
ECHO.
COUNTDWN.COM 3
MENU A:
AUTOEXEC
done
dos_text "$out/MIRSANT.DAT" < "$out/MIRSANT.DAT.utf8"
rm "$out/MIRSANT.DAT.utf8"
for f in MIRSANT.CFG AUTOEXEC.BAT CONFIG.SYS; do dos_text "$out/$f" < "$here/$f"; done
dos_text "$out/MENU.BAT" < "$menu"
