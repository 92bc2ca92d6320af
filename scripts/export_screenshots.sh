#!/usr/bin/env bash
# Exports the demo's sample diary as HTML and takes the screenshots that the
# README shows with headless Chromium: the front page, a day, a month and a
# search, each at a desktop's width and at a phone's (390 px), into
# docs/images/export-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make zlib1g-dev libutf8proc-dev libstb-dev chromium fonts-noto-cjk

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF >/dev/null
cmake --build build -j2 --target pelorin make_sample_diary >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tools/make_sample_diary "$work/diary" >/dev/null
build/cli/pelorin export "$work/diary" "$work/html" --format html >/dev/null
shot() {  # page, size, image
    chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --hide-scrollbars --user-data-dir="$work/profile" \
        --virtual-time-budget=5000 --window-size="$2" --screenshot="$PWD/docs/images/$3" "file://$work/html/$1" \
        >/dev/null 2>&1
    echo "docs/images/$3"
}
search="index.html?q=%E5%96%AB%E8%8C%B6%E5%BA%97"  # 喫茶店
for width in desktop phone; do
    if [ $width = desktop ]; then size=1000,820 tall=1000,1100; else size=390,844 tall=390,844; fi
    shot index.html $size export-index-$width.png
    shot 2024/2024-01-06.html $tall export-day-$width.png
    shot 2024/2024-01.html $size export-month-$width.png
    shot "$search" $size export-search-$width.png
done
