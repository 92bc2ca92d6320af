#!/usr/bin/env bash
# The HTML diary of a year of photos as a person opens it: a diary of 360
# days of 2019, each with a 4000 x 3000 JPEG (bench/make_photo_year), exported
# and opened in headless Chromium (bench/html_pictures.js: bytes fetched, time
# to the load event, Chromium's memory, for a month and the year at their top).
# Usage: bash bench/html_pictures.sh [WORK_FOLDER]
# PELORIN=path/to/pelorin measures another build of the command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make libbenchmark-dev libssl-dev zlib1g-dev libutf8proc-dev chromium fonts-noto-cjk imagemagick

work=${1:-${TMPDIR:-/tmp}/pelorin-bench-pictures}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF -DPELORIN_BENCH=ON >/dev/null
cmake --build build-bench -j2 >/dev/null
pelorin=${PELORIN:-build-bench/cli/pelorin}
ensure_npm_packages build-bench/npm puppeteer-core@24.43.1

mkdir -p "$work"
if [ ! -f "$work/diary/Rovanel.dat" ]; then
    # A camera's picture: fine detail everywhere, so that it weighs what photos do.
    convert -size 4000x3000 xc: +noise Random -blur 0x1.2 -quality 90 "$work/photo.jpg"
    rm -rf "$work/diary"
    build-bench/bench/make_photo_year "$work/diary" "$work/photo.jpg" >/dev/null
fi
rm -rf "$work/html"
"$pelorin" export "$work/diary" "$work/html" --format html >/dev/null
echo "a year of photos: $(find "$work/html/attachments" -type f | wc -l) pictures of $(stat -c %s "$work/photo.jpg") bytes;" \
     "load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
NODE_PATH="$PWD/build-bench/npm/node_modules" node bench/html_pictures.js "$work/html"
