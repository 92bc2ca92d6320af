#!/usr/bin/env bash
# Times a whole conversion of a twenty-year diary beside a plain copy of the
# same folder, and prints medians, their ratio, peak memory and the cost per
# day for a one-year and the twenty-year range.
# Usage: bash bench/whole_run.sh [ROUNDS] [WORK_FOLDER]
# PELORIN=path/to/pelorin measures another build of the command (an older
# commit, say) against the same diary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make libbenchmark-dev libssl-dev time bc

rounds=${1:-5}
work=${2:-${TMPDIR:-/tmp}/pelorin-bench}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF -DPELORIN_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
pelorin=${PELORIN:-build-bench/cli/pelorin}

mkdir -p "$work"
if [ ! -f "$work/diary/Rovanel.dat" ]; then
    rm -rf "$work/diary"
    build-bench/bench/make_bench_diary "$work/diary"
fi
echo "Source: $(du -sh "$work/diary" | cut -f1) in $(find "$work/diary" -type f | wc -l) files"
cat $(find "$work/diary" -type f) >/dev/null  # warm the cache

seconds() {  # seconds of wall time of a command
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

median() { sort -g | awk '{a[NR]=$1} END {m=(NR+1)/2; if (NR%2) print a[m]; else print (a[NR/2]+a[NR/2+1])/2}'; }

fresh() { rm -rf "$work/out" "$work/copy"; mkdir "$work/out"; sync; }  # untimed

: >"$work/convert.txt"
: >"$work/copy.txt"
for ((i = 0; i < rounds; i++)); do  # alternate, so both see the same machine
    fresh
    seconds "$pelorin" convert "$work/diary" "$work/out" >>"$work/convert.txt"
    fresh
    seconds cp -r "$work/diary" "$work/copy" >>"$work/copy.txt"
done
convert=$(median <"$work/convert.txt")
copy=$(median <"$work/copy.txt")

fresh
/usr/bin/time -v -o "$work/time.txt" "$pelorin" convert "$work/diary" "$work/out" >/dev/null 2>&1
peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.txt")
largest=$(find "$work/diary" -type f -printf '%s\n' | sort -n | tail -1)

: >"$work/year.txt"
for ((i = 0; i < rounds; i++)); do
    fresh
    seconds "$pelorin" convert "$work/diary" "$work/out" --from 2010-01-01 --to 2010-12-31 >>"$work/year.txt"
done
year=$(median <"$work/year.txt")

printf '\n%-34s %s\n' "measure" "value"
printf '%-34s %.3f s\n' "convert, 20 years (median of $rounds)" "$convert"
printf '%-34s %.3f s\n' "cp -r, 20 years (median of $rounds)" "$copy"
printf '%-34s %.2f\n' "ratio convert / copy" "$(echo "$convert / $copy" | bc -l)"
printf '%-34s %.1f MB\n' "peak memory of convert" "$(echo "$peak / 1024" | bc -l)"
printf '%-34s %.1f MB\n' "largest source file" "$(echo "$largest / 1048576" | bc -l)"
printf '%-34s %.1f us\n' "cost per day, 1 year (2010)" "$(echo "$year / 365 * 1000000" | bc -l)"
printf '%-34s %.1f us\n' "cost per day, 20 years" "$(echo "$convert / 7305 * 1000000" | bc -l)"
year_bytes=$(du -sb "$work"/diary/2010?? | awk '{s += $1} END {print s}')
all_bytes=$(du -sb "$work/diary" | cut -f1)
printf '%-34s %.2f ms\n' "cost per source MB, 1 year (2010)" "$(echo "$year / ($year_bytes / 1048576) * 1000" | bc -l)"
printf '%-34s %.2f ms\n' "cost per source MB, 20 years" "$(echo "$convert / ($all_bytes / 1048576) * 1000" | bc -l)"
