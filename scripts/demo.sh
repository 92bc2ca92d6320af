#!/usr/bin/env bash
# Builds the converter, writes the sample diary in the old program's format and
# converts it into a new, empty output folder, printing the summary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake g++ make zlib1g-dev libutf8proc-dev libstb-dev

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pelorin make_sample_diary >/dev/null

sample=out/sample-diary
rm -rf "$sample"
build/tools/make_sample_diary "$sample"
output="out/backup-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$output"
echo "Converting $sample into $output"
build/cli/pelorin convert "$sample" "$output"
