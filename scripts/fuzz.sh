#!/bin/sh
# Runs every fuzz target of build/fuzz for SECONDS (default 20) each, seeded
# from fuzz/corpus/<target>/, and prints the executions per target. A crash
# leaves its input in build/fuzz/findings/<target>/ and fails the run: turn
# it into a fixture.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-20}
status=0

# Two little-endian bytes of n.
word() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))"; }
# The data-file target's seed: the demo set-up's three files, framed.
data_seed() {
    d=build/host/demo/C/MIRSANT
    [ -f $d/MIRSANT.BLD ] || return 0
    { word "$(stat -c %s $d/MIRSANT.DAT)"; word "$(stat -c %s $d/MIRSANT.CFG)"; word 600; word 65530
      cat $d/MIRSANT.DAT $d/MIRSANT.CFG $d/MIRSANT.BLD; } > "$1/demo"
}
for f in build/fuzz/fuzzers/*; do
    name=$(basename "$f")
    corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
    rm -rf "$corpus"; mkdir -p "$corpus" "$findings"
    [ -d "fuzz/corpus/$name" ] && cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    [ "$name" = data_files_fuzz ] && data_seed "$corpus"
    log=build/fuzz/$name.log
    if "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
        execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        [ -n "$execs" ] || execs=$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#')
        printf '%-24s %12s executions, no findings\n' "$name" "$execs"
    else
        echo "$name: FINDING, see $log and $findings/"; tail -30 "$log"; status=1
    fi
done
exit $status
