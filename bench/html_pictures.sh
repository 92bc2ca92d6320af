#!/usr/bin/env bash
# The HTML diary of a year of photos as a person opens it: a diary of 360
# days of 2019, each with a 4000 x 3000 JPEG (bench/make_photo_year), exported
# and opened in headless Chromium (bench/html_pictures.js: bytes fetched, time
# to the load event, Chromium's memory, for a month and the year at their top).
# Usage: bash bench/html_pictures.sh [WORK_FOLDER]
# PELORIN=path/to/pelorin measures another build of the command.
set -euo pipefail
cd "$(dirname "$0")/.."
bench_packages=imagemagick
source bench/browser_bench.sh

work=${1:-${TMPDIR:-/tmp}/pelorin-bench-pictures}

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
NODE_PATH="$node_path" node bench/html_pictures.js "$work/html"
