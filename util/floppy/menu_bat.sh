#!/bin/sh
# Writes MENU.BAT from MENU.BAT.in (see there): the "::" lines left out,
# @STELLEN@ and @OHNEFOR@ replaced by the blocks that turn a failure code
# into MENUFAIL's parameter, with FOR and without. UTF-8 with LF, as the source; the floppy, package and
# web scripts turn it into CP437 with CR LF.
# @Name@ becomes the code of that name in the table of exit codes
# (common/exit_code_list.h), @FirstFailure@ the one after ExitEditor.
# Usage: menu_bat.sh TEMPLATE EXIT_CODE_LIST OUT
set -e
template=$1 codes=$2 out=$3

# code NAME: the number of EXIT(who, NAME, number) in the table.
code() {
    n=$(sed -n "s/.*EXIT([A-Za-z]*, *$1, *\([0-9]*\)).*/\1/p" "$codes")
    [ -n "$n" ] || { echo "menu_bat.sh: no exit code $1 in $codes" >&2; exit 1; }
    echo "$n"
}
names=$(grep -v '^::' "$template" | grep -o '@[A-Za-z]*@' | sort -u | tr -d @)
substitute=
for name in $names; do
    case $name in
        STELLEN|OHNEFOR) continue ;;
        FirstFailure) value=$(($(code ExitEditor) + 1)) ;;
        *) value=$(code "$name") ;;
    esac
    substitute="$substitute -e s/@$name@/$value/g"
done

# The block of decade N (codes 10N to 10N+9): the decade kept in M_D, the FOR
# over the last digit from 9 down (decade 0 starts at 4, 25 ends at 255); a
# last digit 0 falls through to MENUFAIL.
decade() {
    p=$1 top=9 bottom=1 first=${1}0
    [ "$1" = 0 ] && p= bottom=5 first=4
    [ "$1" = 25 ] && top=5
    echo "SET M_D=$p"
    echo "FOR %%U IN ($(seq -s ' ' $top -1 $bottom)) DO IF ERRORLEVEL $p%%U GOTO U%%U"
    echo "MENUFAIL.COM $first"
    echo "GOTO ENDE"
}

stellen() {
    # The decade: from 130 a FOR down from 250 jumps to Dn at the first
    # decade the code reaches (13 falls through); below, a FOR up from 10
    # jumps to E(n+1) at the first the code does not reach (12 falls through).
    echo ":ZJ"
    echo "FOR %%T IN ($(seq -s ' ' 25 -1 14)) DO IF ERRORLEVEL %%T0 GOTO D%%T"
    decade 13
    echo ":AJ"
    echo "FOR %%T IN ($(seq -s ' ' 1 12)) DO IF NOT ERRORLEVEL %%T0 GOTO E%%T"
    decade 12
    for u in 1 2 3 4 5 6 7 8 9; do
        echo ":U$u"
        echo "MENUFAIL.COM %M_D%$u"
        echo "GOTO ENDE"
    done
    # The decades a FOR reaches last come first, as a GOTO reads from the top:
    # the steps and the bytes read in between stay about even.
    for d in 11 14 10 15 9 16 8 17 7 18 6 19 5 20 4 21 3 22 2 23 1 24 0 25; do
        if [ $d -le 11 ]; then echo ":E$((d + 1))"; else echo ":D$d"; fi
        decade $d
    done
}

# Without FOR, for DOSBox's shell: IF lines alone.
ohnefor() {
    echo "SET M_D="
    for d in $(seq 1 25); do echo "IF ERRORLEVEL ${d}0 SET M_D=$d"; done
    echo "SET M_U=0"
    echo "IF \"%M_D%\"==\"25\" GOTO F25"
    for u in $(seq 1 9); do echo "IF ERRORLEVEL %M_D%$u SET M_U=$u"; done
    echo "GOTO MELDEN"
    echo ":F25"
    for u in $(seq 1 5); do echo "IF ERRORLEVEL 25$u SET M_U=$u"; done
    echo ":MELDEN"
    echo "IF ERRORLEVEL 10 IF \"%M_D%\"==\"\" GOTO VOLL"
    echo "IF \"%M_U%\"==\"\" GOTO VOLL"
    echo "MENUFAIL.COM %M_D%%M_U%"
    echo "GOTO ENDE"
}

tmp=$out.tmp
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
        ::*) ;;
        @STELLEN@) stellen ;;
        @OHNEFOR@) ohnefor ;;
        *) printf '%s\n' "$line" ;;
    esac
done < "$template" | sed $substitute > "$tmp"
mv "$tmp" "$out"
