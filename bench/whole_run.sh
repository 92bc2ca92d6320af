#!/usr/bin/env bash
# Times every command that reads a whole diary (convert, verify, export as
# Markdown and HTML) beside a plain copy of the same folder, on a twenty-year
# diary and a two-year diary with photos, and the Day One export beside zip(1)
# packing the same bytes and the HTML export beside a copy of its own output.
# Prints medians of alternating runs, each command's ratio to the copy, the
# one-thread figures, the system calls per day of each (strace -c, where
# present), peak memory, and the cost per day of convert for ranges of 1, 5,
# 10 and 20 years. Each command also runs with --threads 1 (an older build
# that reads on one thread anyway ignores it).
# Usage: bash bench/whole_run.sh [ROUNDS] [WORK_FOLDER]    (ROUNDS: 7 unless given)
# PELORIN=path/to/pelorin measures another build of the command (an older
# commit, say) against the same diaries.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make libbenchmark-dev libssl-dev time bc zlib1g-dev libutf8proc-dev strace zip unzip

rounds=${1:-7}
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

fresh() { rm -rf "$work/out" "$work/copy" "$work/export" "$work/bytes.zip"; mkdir "$work/out"; sync; }  # untimed

peak_kb() {  # peak resident memory of a conversion of a diary (then options), in KB
    fresh
    /usr/bin/time -f %M -o "$work/time.txt" "$pelorin" convert "$1" "$work/out" "${@:2}" >/dev/null 2>&1
    tail -1 "$work/time.txt"
}

# The commands timed against the copy, each as a line of words: $diary is the
# diary, $work/out an empty folder, $work/backup the diary's backup.
commands=(
    'convert $diary $work/out'
    'convert $diary $work/out --threads 1'
    'verify $diary $work/backup'
    'verify $diary $work/backup --threads 1'
    'export $diary $work/export --format markdown'
    'export $diary $work/export --format markdown --threads 1'
    'export $diary $work/export --format html'
    'export $diary $work/export --format html --threads 1'
)

command_words() {  # the command's words, with $diary and $work filled in, into the array words
    eval "words=($1)"
}

run_command() {
    local words
    command_words "$1"
    "$pelorin" "${words[@]}"
}

syscalls_per_day() {  # command, days with a day file: every system call strace counts, per day
    command -v strace >/dev/null || { echo 0; return; }
    local words
    command_words "$1"
    fresh
    strace -f -c -o "$work/strace.txt" "$pelorin" "${words[@]}" >/dev/null 2>&1
    echo "$(awk '$NF == "total" {print $4}' "$work/strace.txt") / $2" | bc -l
}

measure() {  # label, diary folder
    local label=$1
    diary=$2
    cat $(find "$diary" -type f) >/dev/null  # warm the cache
    rm -rf "$work/backup" && mkdir "$work/backup" && "$pelorin" convert "$diary" "$work/backup" >/dev/null 2>&1 || true
    local days
    days=$(find "$work/backup/Diary1" -name '*.dat' | wc -l)
    : >"$work/copy.txt"
    for ((c = 0; c < ${#commands[@]}; c++)); do : >"$work/command$c.txt"; done
    for ((i = 0; i < rounds; i++)); do  # alternate, so all see the same machine
        fresh
        seconds cp -r "$diary" "$work/copy" >>"$work/copy.txt"
        for ((c = 0; c < ${#commands[@]}; c++)); do
            fresh
            seconds run_command "${commands[$c]}" >>"$work/command$c.txt"
        done
    done
    local copy
    copy=$(median <"$work/copy.txt")
    echo "$label: $days days with a day file; medians of $rounds rounds, warm cache"
    local copyCalls=0
    if command -v strace >/dev/null; then
        fresh
        strace -f -c -o "$work/strace.txt" cp -r "$diary" "$work/copy" >/dev/null 2>&1
        copyCalls=$(echo "$(awk '$NF == "total" {print $4}' "$work/strace.txt") / $days" | bc -l)
    fi
    printf '  %-44s %7.3f s  %5.2f x cp  %6.1f calls/day\n' "cp -r" "$copy" 1 "$copyCalls"
    for ((c = 0; c < ${#commands[@]}; c++)); do
        local time words
        time=$(median <"$work/command$c.txt")
        words=${commands[$c]//\$diary/DIARY}
        words=${words//\$work\//}
        printf '  %-44s %7.3f s  %5.2f x cp  %6.1f calls/day\n' "$words" "$time" \
            "$(echo "$time / $copy" | bc -l)" "$(syscalls_per_day "${commands[$c]}" "$days")"
    done
    printf '  %-44s %7.1f MB\n' "peak memory of convert" "$(echo "$(peak_kb "$diary") / 1024" | bc -l)"
    dayone_beside_zip
    html_beside_its_copy
}

# The medians of two commands' times, each run after a fresh start,
# alternating over the rounds: into the variables reference_time and command_time.
alternate_medians() {  # reference (a command or function), command
    : >"$work/reference.txt"
    : >"$work/command.txt"
    for ((i = 0; i < rounds; i++)); do
        fresh
        seconds "$1" >>"$work/reference.txt"
        fresh
        seconds "$2" >>"$work/command.txt"
    done
    reference_time=$(median <"$work/reference.txt")
    command_time=$(median <"$work/command.txt")
}

export_as() { "$pelorin" export "$diary" "$work/export" --format "$1"; }
export_dayone() { export_as dayone; }
export_html() { export_as html; }

pack_like_dayone() {  # zip(1) of the Day One archive's own bytes, chosen as it chooses: media stored, the journal deflated
    (cd "$work/dayone-bytes" && zip -q -0 -r "$work/bytes.zip" . -x '*.json' && zip -q -6 "$work/bytes.zip" ./*.json)
}

# Day One's export is one zip: timed beside zip(1) packing the same bytes the
# same way (its members unpacked once, untimed), alternating.
dayone_beside_zip() {
    fresh
    export_dayone >/dev/null 2>&1
    rm -rf "$work/dayone-bytes" && mkdir "$work/dayone-bytes"
    unzip -q "$work/export/"*.zip -d "$work/dayone-bytes"
    alternate_medians pack_like_dayone export_dayone
    printf '  %-44s %7.3f s\n' "zip of the same bytes" "$reference_time"
    printf '  %-44s %7.3f s  %5.2f x zip\n' "export DIARY export --format dayone" "$command_time" \
        "$(echo "$command_time / $reference_time" | bc -l)"
    rm -rf "$work/dayone-bytes" "$work/bytes.zip"
}

copy_html_bytes() { cp -r "$work/html-bytes" "$work/copy"; }

# The HTML export writes more than it reads (each day's text on its page, in
# its month and in its year, the lists and the search data): timed beside
# cp -r of its own output (made once, untimed), the floor of writing those
# files, alternating.
html_beside_its_copy() {
    fresh
    export_html >/dev/null 2>&1
    rm -rf "$work/html-bytes" && mv "$work/export" "$work/html-bytes"
    alternate_medians copy_html_bytes export_html
    printf '  %-44s %7.3f s  (%s in %s files)\n' "cp -r of the HTML export's output" "$reference_time" \
        "$(du -sh "$work/html-bytes" | cut -f1)" "$(find "$work/html-bytes" -type f | wc -l)"
    printf '  %-44s %7.3f s  %5.2f x its copy\n' "export DIARY export --format html" "$command_time" \
        "$(echo "$command_time / $reference_time" | bc -l)"
    rm -rf "$work/html-bytes"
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
