#!/bin/sh
# Prints the project's figures: the menu's headless session time, the CPU
# share of an idle interactive menu, the host benchmarks, the COM sizes, and (when their builds
# and logs are there) the DOSBox figures, the web demo's loading, the fuzzing executions and the long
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

# The drawing benchmark: BENCH.COM in DOSBox at two fixed speeds, timed in
# the emulated machine's own clock (PIT channel 0). "before" is the same
# benchmark built against the pixel back end and graphics interface of
# commit 7c99abf, the last one that drew a pixel at a time.
if command -v dosbox >/dev/null && [ -f build/dos/testbin/BENCH.COM ] && [ -d "$demo" ]; then
    echo; echo "== dos drawing benchmark (DOSBox, core=normal; ms per run of each figure)"
    before=$scratch/before
    mkdir -p "$before"
    git archive HEAD | tar -x -C "$before"
    for f in platform/pixel_plane.h platform/dos/pixel_plane.cpp platform/graph.cpp; do
        git show 7c99abf:$f > "$before/$f"
    done
    if (cd "$before" && cmake --preset dos >/dev/null && cmake --build --preset dos --target bench -j8 >/dev/null 2>&1); then
        old_com=$before/build/dos/testbin/BENCH.COM
    else
        old_com=
        echo "(the benchmark did not build against the old back end: no before figures)"
    fi
    # bench_run COM CYCLES OUT: BENCH.TXT of one run into OUT.
    bench_run() {
        d=$scratch/bench-run
        rm -rf "$d"; mkdir -p "$d"; cp -r "$demo" "$d/C"; cp "$1" "$d/C/MIRSANT/BENCH.COM"
        printf '[sdl]\nfullscreen=false\noutput=surface\n[dosbox]\nmachine=svga_s3\nmemsize=16\n[cpu]\ncore=normal\ncycles=fixed %s\n[mixer]\nnosound=true\n[dos]\nkeyboardlayout=none\n[autoexec]\nmount c %s\nc:\ncd \\MIRSANT\nBENCH.COM C:\nexit\n' \
            "$2" "$d/C" > "$d/dosbox.conf"
        HOME=$d SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 dosbox -conf "$d/dosbox.conf" -exit >/dev/null 2>&1
        cp "$d/C/MIRSANT/BENCH.TXT" "$3" 2>/dev/null || : > "$3"
    }
    for cycles in 3000 20000; do
        bench_run build/dos/testbin/BENCH.COM $cycles "$scratch/after-$cycles"
        if [ -n "$old_com" ]; then bench_run "$old_com" $cycles "$scratch/before-$cycles"; else : > "$scratch/before-$cycles"; fi
    done
    printf '%-26s %12s %12s %12s %12s\n' figure "before@3000" "after@3000" "before@20000" "after@20000"
    awk '
        function ms(us) { return us == "" ? "-" : sprintf("%.1f", us / 1000) }
        BEGIN { for (i = 1; i < ARGC; i++) index_of[ARGV[i]] = i }
        { f = index_of[FILENAME]; v[f, $1] = $2; if (f == 1) order[++n] = $1 }
        END { for (i = 1; i <= n; i++) { k = order[i]
                printf "%-26s %12s %12s %12s %12s\n", k, ms(v[2, k]), ms(v[1, k]), ms(v[4, k]), ms(v[3, k]) } }
    ' "$scratch/after-3000" "$scratch/before-3000" "$scratch/after-20000" "$scratch/before-20000"
fi

# The web demo in Chromium, as served here and through the browser's own
# throttling (200 KB/s down, 150 ms latency): time to the menu, bytes fetched.
if command -v node >/dev/null && [ -f build/web/index.html ] && [ -d web/node_modules/puppeteer-core ]; then
    echo; echo "== web demo (Chromium; target: menu within 8 s at 200 KB/s, at most 1.5 MB fetched)"
    node tests/web/speed.mjs build/web web 2>&1 | sed -n 's/^web: //p; s/^SKIPPED: \(.*\)/(skipped: \1)/p; /^FAILED/p'
fi

# The same benchmark on FreeDOS under QEMU from the test hard disk, with
# JemmEx (DOS in V86 mode) against no memory manager (tests/freedos).
fdbench=build/host/tests/freedos/freedos_bench
if [ -x $fdbench ]; then
    echo; echo "== dos drawing benchmark on FreeDOS under QEMU (software emulation: the host's time; ms per run, least of 3 boots each)"
    $fdbench
fi

echo; echo "== reliability"
for log in build/fuzz/*.log; do
    [ -f "$log" ] || continue
    # A topped-up run's log ends with the whole run's figure.
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    printf 'fuzz %-22s %12s executions\n' "$(basename "$log" .log)" "$n"
done
# ./test gathers the output of every ctest call of its ASan/UBSan step.
asanlog=build/asan/sanitizers.log
[ -f "$asanlog" ] || asanlog=build/asan/Testing/Temporary/LastTest.log
if [ -f "$asanlog" ]; then
    n=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$asanlog")
    t=$(grep -c '^[0-9]*/[0-9]* Testing:' "$asanlog")
    echo "sanitizers: $n findings in the whole ASan/UBSan run of the host tests ($t tests)"
fi
[ -x scripts/long_run.sh ] && scripts/long_run.sh

# The phases of the last ./test (build/test-phases.log): when each began,
# in seconds into the run, and how long it took; some overlap.
if [ -f build/test-phases.log ]; then
    echo; echo "== the last ./test by phase ($(sed -n '1s/^# \.\/test of //p' build/test-phases.log))"
    awk -F'\t' '!/^#/ { printf "%-16s %5d s  (from %4d s)  %s\n", $1, $3, $2, $4 }' build/test-phases.log
fi
exit 0
