#!/usr/bin/env bash
# Builds the fuzz programs (clang; AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) and runs each of them for the given time, as many at once as
# there are cores. Fails when one finds a crash, a leak, a hang or a broken
# promise; that input is copied into fuzz/corpus/<target>/, where tst_fuzzcorpus
# replays it from then on (commit it with the fix).
#   fuzz/run.sh [seconds per target, default 60]
#   FUZZ_BUILD_DIR=dir      build tree (default: $BUILD_ROOT/fuzz, BUILD_ROOT defaulting to build/)
#   FUZZ_JOBS=n             programs run at once (default: the number of cores)
#   FUZZ_TARGETS="a b"      run only these (names as in fuzz/corpus/)
#   FUZZ_ARGS="..."         more libFuzzer options, for example "-fork=2"
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

dir=${FUZZ_BUILD_DIR:-${BUILD_ROOT:-$root/build}/fuzz}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTZPROFILE_BUILD_FUZZERS=ON -DTZPROFILE_BUILD_TESTS=OFF -DTZPROFILE_BUILD_EXAMPLES=OFF \
    -DTZPROFILE_BUILD_TOOLS=OFF -DTZPROFILE_BUILD_BENCHMARKS=OFF
cmake --build "$dir" --parallel "$(nproc)"

targets=${FUZZ_TARGETS:-$(cd "$root/fuzz/corpus" && ls)}
jobs=${FUZZ_JOBS:-$(nproc)}
runs="$dir/fuzz-runs"
# The entries write and sync small files for every input; memory is faster.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/tzprofile-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_target() {
    local target=$1 out="$runs/$1"
    local options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
                   -artifact_prefix="$out/artifacts/")
    case $target in
        cataloguedb|inputfilter) options+=(-seed_inputs="$dir/data/catalogue.db") ;;
        *) options+=(-dict="$root/fuzz/xml.dict") ;;
    esac
    rm -rf "$out" && mkdir -p "$out/corpus" "$out/artifacts" "$scratch/$target"
    # shellcheck disable=SC2086
    TMPDIR="$scratch/$target" QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=detect_stack_use_after_return=1 \
        LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1 \
        "$dir/fuzz/fuzz_$target" "${options[@]}" ${FUZZ_ARGS:-} "$out/corpus" "$root/fuzz/corpus/$target" \
        >"$out/log" 2>&1 && echo 0 >"$out/status" || echo $? >"$out/status"
}

echo "== fuzzing $(echo "$targets" | wc -w) targets for ${seconds}s each, $jobs at a time; logs in $runs/<target>/log"
mkdir -p "$runs"
for target in $targets; do
    [ -x "$dir/fuzz/fuzz_$target" ] || { echo "no fuzz program for $target" >&2; exit 2; }
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_target "$target" &
done
wait

status=0
printf '%-16s %-7s %12s %8s %8s %8s\n' target result executions exec/s cov ft
for target in $targets; do
    result=ok
    [ "$(cat "$runs/$target/status" 2>/dev/null)" = 0 ] || result=FAILED
    log="$runs/$target/log"
    # The final line of a run, or with -fork the last progress line.
    done_line=$(grep -E '^#[0-9]+([[:space:]]+DONE|:) ' "$log" | tail -1 || true)
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    [ -n "$executions" ] || executions=$(echo "$done_line" | sed -n 's/^#\([0-9]*\).*/\1/p')
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(echo "$done_line" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$done_line" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    findings=()
    for finding in "$runs/$target/artifacts"/*; do
        [ -e "$finding" ] || continue
        cp "$finding" "$root/fuzz/corpus/$target/"
        findings+=("fuzz/corpus/$target/$(basename "$finding")")
        result=FAILED
    done
    printf '%-16s %-7s %12s %8s %8s %8s\n' "$target" "$result" "${executions:--}" "${speed:--}" "${cov:--}" "${ft:--}"
    for finding in "${findings[@]}"; do
        echo "   finding: $finding (see $log)"
    done
    [ "$result" = ok ] || status=1
done
exit $status
