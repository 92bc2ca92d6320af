#!/usr/bin/env bash
# Peak memory (resident, as /usr/bin/time -f %M reports it) of convert,
# inspect and verify for the days that used to take memory in proportion to
# their files: one day with three 700 MB attachments, and one 3 GB day file
# (a small day followed by a sparse tail). Needs about 2.2 GB of free disk for
# the output; the sources are sparse files.
# Usage: bash bench/memory.sh [WORK_FOLDER]
# PELORIN=path/to/pelorin measures another build of the command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make libbenchmark-dev libssl-dev time bc zlib1g-dev libutf8proc-dev

work=${1:-${TMPDIR:-/tmp}/pelorin-memory}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF -DPELORIN_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
pelorin=${PELORIN:-build-bench/cli/pelorin}

rm -rf "$work"
mkdir -p "$work"
# A two-month diary from the benchmark generator, then the two large days added to it.
build-bench/bench/make_bench_diary "$work/diary" 2019 2019 3000 >/dev/null

peak() {  # label, command...
    local label=$1
    shift
    /usr/bin/time -f '%M %e' -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
    read -r kb secs <"$work/time.txt"
    printf '%-52s %7.1f MB  %6.2f s\n' "$label" "$(echo "$kb / 1024" | bc -l)" "$secs"
}

measure() {  # label, from, to
    local label=$1 from=$2 to=$3
    rm -rf "$work/out" && mkdir "$work/out"
    peak "$label: convert" "$pelorin" convert "$work/diary" "$work/out" --from "$from" --to "$to"
    peak "$label: inspect" "$pelorin" inspect "$work/diary" --from "$from" --to "$to"
    peak "$label: verify" "$pelorin" verify "$work/diary" "$work/out" --from "$from" --to "$to"
    rm -rf "$work/out"
}

build-bench/bench/make_large_days "$work/diary"
measure "one day, three 700 MB attachments" 2019-03-10 2019-03-10
measure "one 3 GB day file" 2019-03-11 2019-03-11
measure "the whole year around them" 2019-01-01 2019-12-31
