#!/bin/sh
# Runs every fuzz target of build/fuzz for SECONDS (default 20) each, and a
# slow one on until it has run MIN_EXECS inputs (default 10^6, for at most
# FUZZ_CAP_SECONDS more, default 480), seeded from
# fuzz/corpus/<target>/, and prints the executions per target; FUZZ_JOBS
# (default: all) targets at a time, one process on one core each. A crash
# leaves its input in build/fuzz/findings/<target>/ and fails the run: turn
# it into a fixture.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-20}
status=0

min_execs=${MIN_EXECS:-1000000}
# The most a slow target's second run may take, so that the step stays bounded.
cap=${FUZZ_CAP_SECONDS:-480}

fuzz_once() {
    target=$1 out=$2; shift 2
    "$target" "$@" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" >"$out" 2>&1
}
executions() {
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$1" | tail -1 | grep -o '[0-9]*$' || true)
    [ -n "$n" ] || n=$(grep -Eo '^#[0-9]+' "$1" | tail -1 | tr -d '#')
    echo "${n:-0}"
}

# Two little-endian bytes of n.
word() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))"; }
# The data-file target's seed: the demo set-up's three files, framed.
data_seed() {
    d=build/host/demo/C/MIRSANT
    [ -f $d/MIRSANT.BLD ] || return 0
    { word "$(stat -c %s $d/MIRSANT.DAT)"; word "$(stat -c %s $d/MIRSANT.CFG)"; word 600; word 65530
      cat $d/MIRSANT.DAT $d/MIRSANT.CFG $d/MIRSANT.BLD; } > "$1/demo"
}
# One target, its result line in build/fuzz/<target>.result.
fuzz_target() {
    f=$1 name=$(basename "$1")
    corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
    rm -rf "$corpus"; mkdir -p "$corpus" "$findings"
    [ -d "fuzz/corpus/$name" ] && cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    [ "$name" = data_files_fuzz ] && data_seed "$corpus"
    log=build/fuzz/$name.log result=build/fuzz/$name.result
    # SECONDS for every target, and then as many more inputs as a slow one
    # needs to reach MIN_EXECS, on the corpus it has grown.
    ok=no
    if fuzz_once "$f" "$log" -max_total_time="$seconds"; then
        ok=yes execs=$(executions "$log")
        if [ "$execs" -lt "$min_execs" ]; then
            if fuzz_once "$f" "$log.more" -runs=$((min_execs - execs)) -max_total_time="$cap"; then
                execs=$((execs + $(executions "$log.more")))
                cat "$log.more" >>"$log"
                # The figure the log ends with is the whole run's.
                echo "stat::number_of_executed_units: $execs" >>"$log"
            else
                ok=no; cat "$log.more" >>"$log"
            fi
            rm -f "$log.more"
        fi
    fi
    if [ $ok = yes ]; then
        printf '%-24s %12s executions, no findings\n' "$name" "$execs" >"$result"
    else
        { echo "$name: FINDING, see $log and $findings/"; tail -30 "$log"; } >"$result"
    fi
}

# Each target is one process on one core: they run side by side, so the step
# takes as long as the slowest target. With FUZZ_JOBS set, only that many run
# at once, each of as many lanes taking its targets one after the other: on
# a machine with fewer cores than targets, a target that had to share its
# core would reach fewer inputs in its time.
rm -f build/fuzz/*.result
count=$(ls build/fuzz/fuzzers | wc -l)
lanes=${FUZZ_JOBS:-$count}
[ "$lanes" -ge 1 ] && [ "$lanes" -le "$count" ] || lanes=$count
lane=0
while [ $lane -lt "$lanes" ]; do
    (
        n=0
        for f in build/fuzz/fuzzers/*; do
            [ $((n % lanes)) = $lane ] && fuzz_target "$f"
            n=$((n + 1))
        done
    ) &
    lane=$((lane + 1))
done
wait
for f in build/fuzz/fuzzers/*; do
    result=build/fuzz/$(basename "$f").result
    if [ -f "$result" ]; then cat "$result"; else echo "$(basename "$f"): no result"; status=1; fi
    grep -q 'no findings$' "$result" 2>/dev/null || status=1
done
exit $status
