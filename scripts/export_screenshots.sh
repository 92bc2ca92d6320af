#!/usr/bin/env bash
# Exports the demo's sample diary as HTML and takes the screenshots that the
# README shows with headless Chromium: the front page, a day, a month and a
# search, each at a desktop's width and at a phone's (390 px), a day on a
# phone at night (the system's dark setting) and a month's first printed
# page, into docs/images/export-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make zlib1g-dev libutf8proc-dev libstb-dev chromium fonts-noto-cjk poppler-utils

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF >/dev/null
cmake --build build -j2 --target pelorin make_sample_diary >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tools/make_sample_diary "$work/diary" >/dev/null
build/cli/pelorin export "$work/diary" "$work/html" --format html >/dev/null
shot() {  # page, size, image[, more options]
    chromium --headless "${@:4}" --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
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
shot 2024/2024-01-06.html 390,844 export-day-phone-night.png --blink-settings=preferredColorScheme=0
chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/profile" --no-pdf-header-footer \
    --virtual-time-budget=5000 --print-to-pdf="$work/month.pdf" "file://$work/html/2024/2024-01.html" >/dev/null 2>&1
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/month.pdf" docs/images/export-print-month
echo docs/images/export-print-month.png
