#!/bin/sh
# Writes MENU.BAT from MENU.BAT.in (see there): the "::" lines left out,
# @STELLEN@ replaced by the blocks of the FOR way from a failure code to
# MENUFAIL's parameter. UTF-8 with LF, as the source; the floppy, package and
# web scripts turn it into CP437 with CR LF.
# Usage: menu_bat.sh TEMPLATE OUT
set -e
template=$1 out=$2

# decade N: the block of the codes 10N to 10N+9, the decade kept in MF_D,
# the FOR over the last digit from 9 down (decade 0 starts at 4, 25 ends at
# 255); a last digit 0 falls through to MENUFAIL.
decade() {
    p=$1 top=9 bottom=1 first=${1}0
    [ "$1" = 0 ] && p= bottom=5 first=4
    [ "$1" = 25 ] && top=5
    echo "SET MF_D=$p"
    echo "FOR %%U IN ($(seq -s ' ' $top -1 $bottom)) DO IF ERRORLEVEL $p%%U GOTO U%%U"
    echo "MENUFAIL.COM $first"
    echo "GOTO ENDE"
}
stellen() {
    # The hundreds: the FOR over the tens jumps to Dn, or falls through to
    # the hundred's own first decade.
    for h in 2 1 0; do
        echo ":H${h}J"
        tens="9 8 7 6 5 4 3 2 1"; [ $h = 2 ] && tens="5 4 3 2 1"
        hp=$h; [ $h = 0 ] && hp=
        echo "FOR %%T IN ($tens) DO IF ERRORLEVEL $hp%%T0 GOTO D$hp%%T"
        decade $((h * 10))
    done
    # The last digit, which every decade's FOR jumps to.
    for u in 1 2 3 4 5 6 7 8 9; do
        echo ":U$u"
        echo "MENUFAIL.COM %MF_D%$u"
        echo "GOTO ENDE"
    done
    for d in $(seq 1 25); do
        [ $((d % 10)) = 0 ] && continue
        echo ":D$d"
        decade $d
    done
}

tmp=$out.tmp
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
        ::*) ;;
        @STELLEN@) stellen ;;
        *) printf '%s\n' "$line" ;;
    esac
done < "$template" > "$tmp"
mv "$tmp" "$out"
