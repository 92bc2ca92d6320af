# What the benchmarks that open the HTML diary in headless Chromium share:
# their packages, the Release build with the benchmarks' tools in build-bench,
# puppeteer-core, and the command measured (PELORIN=... measures another build).
# Usage: [bench_packages="more packages"] source bench/browser_bench.sh; then $pelorin and $node_path.
source scripts/lib/packages.sh
ensure_packages cmake g++ make libbenchmark-dev libssl-dev zlib1g-dev libutf8proc-dev chromium fonts-noto-cjk ${bench_packages:-}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF -DPELORIN_BENCH=ON >/dev/null
cmake --build build-bench -j2 >/dev/null
ensure_npm_packages build-bench/npm puppeteer-core@24.43.1
pelorin=${PELORIN:-build-bench/cli/pelorin}
node_path="$PWD/build-bench/npm/node_modules"
