#!/usr/bin/env bash
# Exports the demo's sample diary as HTML and takes the screenshots that the
# README shows (docs/images/export-index.png, export-day.png, export-search.png) with
# headless Chromium.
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
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
        --virtual-time-budget=5000 --window-size="$2" --screenshot="$PWD/docs/images/$3" "file://$work/html/$1" \
        >/dev/null 2>&1
}
shot index.html 1000,760 export-index.png
shot 2023/2023-12-01.html 900,900 export-day.png
shot "index.html?q=%E5%96%AB%E8%8C%B6%E5%BA%97" 1000,700 export-search.png
echo "docs/images/export-index.png docs/images/export-day.png docs/images/export-search.png"
