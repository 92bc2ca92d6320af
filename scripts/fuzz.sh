#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one in turn for the given time.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Targets: book_file day_file scrambled_string run backup_day_file backup_record
# round_trip markdown (default: all of them).
# The corpora grow in build-fuzz/corpus/TARGET; a crash is saved in
# build-fuzz/findings/TARGET/ and ends the script with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake make clang libclang-rt-14-dev g++ zlib1g-dev libutf8proc-dev libstb-dev libcmark-dev

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(book_file day_file scrambled_string run backup_day_file backup_record round_trip markdown)

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPELORIN_FUZZ=ON -DPELORIN_TESTS=OFF >/dev/null
nice cmake --build "$build" -j2 --target make_fuzz_seeds \
    $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

# Seeds are made fresh by the old-format and backup writers on every run; nothing binary is kept in the repository.
rm -rf "$build/seeds"
"$build/fuzz/make_fuzz_seeds" "$build/seeds"

declare -A seed_dir=([book_file]=book [day_file]=day [scrambled_string]=scrambled [run]=run
    [backup_day_file]=backup_day [backup_record]=backup_record [round_trip]=round_trip [markdown]=markdown)
# The round trip stretches items past 64 KiB itself, so its inputs stay small.
declare -A max_len=([book_file]=4096 [day_file]=16384 [scrambled_string]=4096 [run]=32768
    [backup_day_file]=16384 [backup_record]=1024 [round_trip]=16384 [markdown]=4096)
status=0
summary=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    log="$build/fuzz-$target.log"
    echo "== fuzz_$target for ${seconds}s (log: $log)"
    start=$(date +%s)
    # A single process (one job) on a shared two-core machine, at low priority.
    if nice -n 10 "$build/fuzz/fuzz_$target" -max_total_time="$seconds" \
        -max_len="${max_len[$target]}" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$build/seeds/${seed_dir[$target]}" >"$log" 2>&1; then
        result="no finding"
    else
        result="FINDING (see $findings and $log)"
        status=1
    fi
    elapsed=$(( $(date +%s) - start ))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
    summary+=("fuzz_$target: $runs executions in ${elapsed}s, $result")
    echo "   ${summary[-1]}"
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
