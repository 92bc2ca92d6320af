#!/usr/bin/env bash
# Times whole conversions beside a plain copy of the same folder: a twenty-year
# diary and a two-year diary with photos. Prints medians of alternating runs,
# the ratio to the copy, the one-thread figure, peak memory, and the cost per
# day for ranges of 1, 5, 10 and 20 years.
# Usage: bash bench/whole_run.sh [ROUNDS] [WORK_FOLDER]
# PELORIN=path/to/pelorin measures another build of the command (an older
# commit, say) against the same diaries.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make libbenchmark-dev libssl-dev time bc zlib1g-dev libutf8proc-dev

rounds=${1:-5}
work=${2:-${TMPDIR:-/tmp}/pelorin-bench}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF -DPELORIN_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
pelorin=${PELORIN:-build-bench/cli/pelorin}

make_diary() {  # folder, then make_bench_diary's optional arguments
    local folder=$1
    shift
    if [ ! -f "$folder/Rovanel.dat" ]; then
        rm -rf "$folder"
        build-bench/bench/make_bench_diary "$folder" "$@" >/dev/null
    fi
    echo "$(basename "$folder"): $(du -sh "$folder" | cut -f1) in $(find "$folder" -type f | wc -l) files"
}
mkdir -p "$work"
make_diary "$work/diary"                    # 2000-2019, bodies up to 5,000 cells
make_diary "$work/photos" 2018 2019 3000    # two years, bodies up to 3,000 cells

seconds() {  # seconds of wall time of a command
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

median() { sort -g | awk '{a[NR]=$1} END {m=(NR+1)/2; if (NR%2) print a[m]; else print (a[NR/2]+a[NR/2+1])/2}'; }

fresh() { rm -rf "$work/out" "$work/copy"; mkdir "$work/out"; sync; }  # untimed

peak_kb() {  # peak resident memory of a conversion of a diary (then options), in KB
    fresh
    /usr/bin/time -f %M -o "$work/time.txt" "$pelorin" convert "$1" "$work/out" "${@:2}" >/dev/null 2>&1
    tail -1 "$work/time.txt"
}

measure() {  # label, diary folder
    local label=$1 diary=$2
    cat $(find "$diary" -type f) >/dev/null  # warm the cache
    : >"$work/convert.txt"
    : >"$work/one.txt"
    : >"$work/copy.txt"
    for ((i = 0; i < rounds; i++)); do  # alternate, so all see the same machine
        fresh
        seconds "$pelorin" convert "$diary" "$work/out" >>"$work/convert.txt"
        fresh
        seconds cp -r "$diary" "$work/copy" >>"$work/copy.txt"
        fresh
        seconds "$pelorin" convert "$diary" "$work/out" --threads 1 >>"$work/one.txt"
    done
    local convert copy one
    convert=$(median <"$work/convert.txt")
    copy=$(median <"$work/copy.txt")
    one=$(median <"$work/one.txt")
    printf '%-40s %.3f s\n' "$label: convert (median of $rounds)" "$convert"
    printf '%-40s %.3f s\n' "$label: convert --threads 1" "$one"
    printf '%-40s %.3f s\n' "$label: cp -r" "$copy"
    printf '%-40s %.2f (one thread %.2f)\n' "$label: ratio convert / copy" \
        "$(echo "$convert / $copy" | bc -l)" "$(echo "$one / $copy" | bc -l)"
    printf '%-40s %.1f MB\n' "$label: peak memory of convert" "$(echo "$(peak_kb "$diary") / 1024" | bc -l)"
}

echo
measure "20 years" "$work/diary"
measure "2 years, photos" "$work/photos"

# Per day over growing ranges of the twenty-year diary: flat when nothing grows with the diary.
for years in 1 5 10 20; do
    : >"$work/range.txt"
    last=$((2000 + years - 1))
    for ((i = 0; i < rounds; i++)); do
        fresh
        seconds "$pelorin" convert "$work/diary" "$work/out" --from 2000-01-01 --to "$last-12-31" >>"$work/range.txt"
    done
    days=$(( ( $(date -d "$last-12-31" +%s) - $(date -d 2000-01-01 +%s) ) / 86400 + 1 ))
    printf '%-40s %.1f us (peak %.1f MB)\n' "cost per day, $years year(s)" \
        "$(echo "$(median <"$work/range.txt") / $days * 1000000" | bc -l)" \
        "$(echo "$(peak_kb "$work/diary" --from 2000-01-01 --to "$last-12-31") / 1024" | bc -l)"
done
