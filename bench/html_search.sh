#!/usr/bin/env bash
# Times the search of the HTML export of the twenty-year bench diary in
# headless Chromium (bench/html_search.js: from a query to its first result
# and to the whole list, with the page ready, just opened, and opened at
# index.html?q=WORDS) and prints the figures with the machine's load.
# Usage: bash bench/html_search.sh [ROUNDS] [WORK_FOLDER]
# PELORIN=path/to/pelorin measures another build of the command.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/browser_bench.sh

rounds=${1:-5}
work=${2:-${TMPDIR:-/tmp}/pelorin-bench}

mkdir -p "$work"
if [ ! -f "$work/diary/Rovanel.dat" ]; then
    rm -rf "$work/diary"
    build-bench/bench/make_bench_diary "$work/diary" >/dev/null
fi
rm -rf "$work/html"
"$pelorin" export "$work/diary" "$work/html" --format html >/dev/null
echo "bench diary: $(find "$work/html" -name '????-??-??.html' | wc -l) days; load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
NODE_PATH="$node_path" node bench/html_search.js "$work/html" "$rounds"
