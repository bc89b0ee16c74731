#!/bin/sh
# Prints the kit's files of the roles given on one line, separated by
# blanks, in the order of cmake/Kit.cmake (the one list of them): the lines
# "NAME ROLE" between "set(MIRSANT_KIT" and ")". Used by the floppy's and
# the package's scripts.
# Usage: kit_files.sh ROLE...
set -e
kit=$(dirname "$0")/../cmake/Kit.cmake
[ -f "$kit" ] || { echo "kit_files: no $kit" >&2; exit 1; }
awk -v roles=" $* " '
    /^set\(MIRSANT_KIT$/ { inside = 1; next }
    inside && /^\)/ { inside = 0 }
    inside && NF >= 2 && $1 !~ /^#/ && index(roles, " " $2 " ") { names = names (names == "" ? "" : " ") $1 }
    END { print names }
' "$kit"
