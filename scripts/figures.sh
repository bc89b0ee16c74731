#!/bin/sh
# Prints the project's figures: the menu's headless session time, the CPU
# share of an idle interactive menu, the host benchmarks, the COM sizes, and (when their builds
# and logs are there) the DOSBox figures, the fuzzing executions and the long
# run. Run after ./test (or at least after the host and dos builds).
cd "$(dirname "$0")/.."
bin=build/host/bin
demo=build/host/demo/C
scratch=$(mktemp -d /tmp/mirsant-figures-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

now_ms() { date +%s%3N; }

echo "== menu, host build"
cat > "$scratch/session.script" <<'S'
# start, select 4, copy, OK, warm start, Ja
wait 2500
key 4
wait 300
key Enter
wait 500
key J
wait 1500
key Enter
wait 1000
key W
wait 500
key J
S
runs=20 total=0 code=""
for i in $(seq $runs); do
    rm -rf "$scratch/drive"; cp -r "$demo" "$scratch/drive"
    t0=$(now_ms)
    $bin/mirsant --headless --drive C="$scratch/drive" --program 'C:\MIRSANT\MIRSANT.EXE' \
        --script "$scratch/session.script" C: >/dev/null 2>&1
    code=$?
    total=$((total + $(now_ms) - t0))
done
echo "headless full session (start, 4, copy, OK, warm start, Ja): $((total / runs)) ms real time (mean of $runs), exit code $code"

if command -v Xvfb >/dev/null; then
    Xvfb :77 -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    rm -rf "$scratch/drive"; cp -r "$demo" "$scratch/drive"
    DISPLAY=:77 $bin/mirsant --drive C="$scratch/drive" --program 'C:\MIRSANT\MIRSANT.EXE' C: >/dev/null 2>&1 &
    menu=$!
    sleep 3
    ticks() { awk '{print $14 + $15}' /proc/$menu/stat; }
    if [ -r /proc/$menu/stat ]; then
        a=$(ticks); sleep 10; b=$(ticks)
        hz=$(getconf CLK_TCK)
        echo "idle interactive menu under Xvfb: $(awk "BEGIN{printf \"%.2f\", ($b-$a)*100/($hz*10)}") % of one core over 10 s"
    else
        echo "idle interactive menu under Xvfb: the menu did not stay up"
    fi
    kill $menu 2>/dev/null; wait $menu 2>/dev/null
    kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
fi

echo; echo "== benchmarks, host build (Google Benchmark; DrawMainScreen's target: at most 1 ms)"
bench=build/host/tests/benchmark/menu_benchmark
if [ -x $bench ]; then
    # The table only: the machine description goes to stderr.
    $bench 2>/dev/null | sed -n '/^Benchmark/,$p' | grep -v '^---'
else
    echo "(no $bench: it needs libbenchmark-dev when the host build is configured)"
fi

echo; echo "== dos build"
if [ -d build/dos/bin ]; then
    for f in build/dos/bin/*.COM; do
        printf '%-14s %6d bytes\n' "$(basename "$f")" "$(stat -c %s "$f")"
    done
else
    echo "(no dos build: cmake --preset dos && cmake --build --preset dos)"
fi
if command -v dosbox >/dev/null && [ -f build/dos/testbin/MEMPROBE.COM ]; then
    # The DOSBox session test: the same keys in DOSBox (under MEMPROBE, which
    # adds up the menu's memory blocks at its exit) and on the host.
    out=$(ctest --test-dir build/host -R 'MenuSession.SwitchToFourThenWarmStart' -V 2>&1)
    echo "$out" | sed -n 's/^[0-9]*: \(file\|program block\|environment\|reserved\|total\|stack used\) /  menu in DOSBox, \1 /p'
    secs=$(echo "$out" | grep -o 'Passed *[0-9.]* sec' | grep -o '[0-9.]*')
    [ -n "$secs" ] && echo "scripted session (4, Enter, J, OK, W, J) in DOSBox under Xvfb, with DOSBox's start, a settle wait per key and the host's run of the same keys: $secs s"
fi

echo; echo "== reliability"
for log in build/fuzz/*.log; do
    [ -f "$log" ] || continue
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    printf 'fuzz %-22s %12s executions\n' "$(basename "$log" .log)" "$n"
done
asanlog=build/asan/Testing/Temporary/LastTest.log
if [ -f "$asanlog" ]; then
    n=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$asanlog")
    t=$(grep -c '^[0-9]*/[0-9]* Testing:' "$asanlog")
    echo "sanitizers: $n findings in the last ASan/UBSan run of the host tests ($t tests)"
fi
[ -x scripts/long_run.sh ] && scripts/long_run.sh
exit 0
