#!/usr/bin/env bash
# Builds dist/Pelorin-VERSION-windows.zip: the conversion dialog and the export
# dialog for 64-bit and for 32-bit Windows (64bit/Pelorin.exe,
# 64bit/PelorinExport.exe, and the same in 32bit/), the console program of each
# in a folder of its own (64bit/command-line/pelorin.exe and
# 32bit/command-line/pelorin.exe, out of the way of a double click) and the
# Japanese guide, written for Notepad (UTF-8 with a byte order mark, CR LF
# line ends). Installs what it needs when it is missing.
#
# Usage: scripts/package.sh [BUILD32 BUILD64]
# BUILD32 and BUILD64 are mingw-w64 build folders of this project to reuse
# (i686 and x86_64, Release); without them build-mingw32 and build-mingw64 are
# used, and configured when they are not yet. The zip's path is printed last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages cmake make mingw-w64 python3 libz-mingw-w64-dev libstb-dev

build32=${1:-build-mingw32}
build64=${2:-build-mingw64}
guide_source="docs/ja/はじめにお読みください.txt"

jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2

cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# A folder is configured only when it has no build yet; one that exists must
# be a Release build with the right toolchain.
prepare_build() {
    local folder=$1 toolchain=$2
    if [ ! -f "$folder/CMakeCache.txt" ]; then
        cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=OFF >/dev/null
    fi
    local found
    found=$(cache_value "$folder" CMAKE_TOOLCHAIN_FILE)
    if [ "$(basename "$found")" != "$(basename "$toolchain")" ]; then
        echo "package: $folder is not built with $toolchain" >&2
        exit 2
    fi
    if [ "$(cache_value "$folder" CMAKE_BUILD_TYPE)" != Release ]; then
        echo "package: $folder is not a Release build" >&2
        exit 2
    fi
}

prepare_build "$build32" cmake/mingw-w64-i686.cmake
prepare_build "$build64" cmake/mingw-w64-x86_64.cmake
cmake --build "$build32" -j"$jobs" --target Pelorin PelorinExport pelorin
cmake --build "$build64" -j"$jobs" --target Pelorin PelorinExport pelorin

version=$(cache_value "$build64" CMAKE_PROJECT_VERSION)
if [ -z "$version" ] || [ "$version" != "$(cache_value "$build32" CMAKE_PROJECT_VERSION)" ]; then
    echo "package: the two builds are not of one version" >&2
    exit 2
fi

stage=$(mktemp -d "${TMPDIR:-/tmp}/pelorin-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/64bit/command-line" "$stage/32bit/command-line"
cp "$build64/app/Pelorin.exe" "$stage/64bit/Pelorin.exe"
cp "$build32/app/Pelorin.exe" "$stage/32bit/Pelorin.exe"
cp "$build64/exportapp/PelorinExport.exe" "$stage/64bit/PelorinExport.exe"
cp "$build32/exportapp/PelorinExport.exe" "$stage/32bit/PelorinExport.exe"
cp "$build64/cli/pelorin.exe" "$stage/64bit/command-line/pelorin.exe"
cp "$build32/cli/pelorin.exe" "$stage/32bit/command-line/pelorin.exe"
# Notepad of every Windows version reads it as UTF-8 only with the mark, and
# shows one line per line only with CR LF.
{
    printf '\xef\xbb\xbf'
    sed 's/$/\r/' "$guide_source"
} >"$stage/$(basename "$guide_source")"

mkdir -p dist
zip_path="$PWD/dist/Pelorin-$version-windows.zip"
rm -f "$zip_path"
# Python's zipfile marks a name that is not ASCII as UTF-8 in its entry
# (general purpose bit 11), which is how Windows' own zip folders tell UTF-8
# from the ANSI code page; Info-ZIP's zip 3.0 leaves the mark off on Linux,
# and Japanese Windows would show the guide's name garbled.
python3 - "$stage" "$zip_path" 64bit/Pelorin.exe 32bit/Pelorin.exe 64bit/PelorinExport.exe 32bit/PelorinExport.exe \
    64bit/command-line/pelorin.exe 32bit/command-line/pelorin.exe "$(basename "$guide_source")" <<'PY'
import os, sys, zipfile
stage, target, names = sys.argv[1], sys.argv[2], sys.argv[3:]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name in names:
        archive.write(os.path.join(stage, name), name)
PY
echo "$zip_path"
