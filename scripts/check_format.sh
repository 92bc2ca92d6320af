#!/usr/bin/env bash
# Fails when a C++ file of the product or its tests is not laid out as
# .clang-format says; run `clang-format -i FILE` on what it names.
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(platform diary source backup conversion export checking cli app oldformat tools bench fuzz tests)
find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run --Werror
