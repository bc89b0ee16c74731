#!/bin/sh
# Prints the kit's files of the roles given on one line, separated by
# blanks, in the order of cmake/Kit.cmake (the one list of them): the lines
# "NAME ROLE" between "set(MIRSANT_KIT" and ")". With -d DIR it fails, naming
# the first of them, when one is not in DIR. Used by the floppy's and the
# package's scripts.
# Usage: kit_files.sh [-d DIR] ROLE...
set -e
kit=$(dirname "$0")/../cmake/Kit.cmake
[ -f "$kit" ] || { echo "kit_files: no $kit" >&2; exit 1; }
dir=
if [ "$1" = -d ]; then dir=$2; shift 2; fi
names=$(awk -v roles=" $* " '
    /^set\(MIRSANT_KIT$/ { inside = 1; next }
    inside && /^\)/ { inside = 0 }
    inside && NF >= 2 && $1 !~ /^#/ && index(roles, " " $2 " ") { names = names (names == "" ? "" : " ") $1 }
    END { print names }
' "$kit")
for name in $names; do
    [ -z "$dir" ] || [ -f "$dir/$name" ] || { echo "kit_files: $dir/$name is missing" >&2; exit 1; }
done
echo "$names"
