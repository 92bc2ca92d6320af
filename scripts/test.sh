#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test; then cross-builds the Windows programs (64-bit and 32-bit),
# makes the Windows zip from those builds, runs the Windows tests under Wine on
# a virtual X display (the 32-bit programs under Wine's 32-bit side, in a
# prefix of their own) and checks the zip.
#
# After the Linux build, three lines of work share the machine: the Linux
# tests (then the build without sanitizers for the address-space test), and
# for each bitness the Windows build followed by its Wine tests. Each line's
# output is kept in build-logs/ and printed whole when the line ends; the time
# of every step is printed last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
source scripts/lib/steps.sh
# The house style first: a file laid out otherwise fails the command before anything is built.
ensure_packages clang-format
step "layout of the C++ files" bash scripts/check_format.sh

step "packages" ensure_packages cmake g++ make libgtest-dev libgmock-dev libutf8proc-dev \
    mingw-w64 wine wine64 xvfb imagemagick fonts-noto-cjk xdotool python3 \
    zlib1g-dev libz-mingw-w64-dev libstb-dev libcmark-dev python3-markdown python3-yaml python3-jsonschema \
    chromium poppler-utils
step "Wine 32-bit side" ensure_wine32

jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2

configure() {
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPELORIN_SANITIZE=ON >/dev/null
    # markdown-it, the second Markdown renderer of the export tests, and puppeteer-core, which drives
    # Debian's Chromium in the HTML export's tests, with the machine's npm into the build.
    ensure_npm_packages build-test/npm markdown-it@14 puppeteer-core@24.43.1
    # Limiting the address space, as a 32-bit program's is, cannot be done under
    # AddressSanitizer: that test runs again in a build without it.
    cmake -S . -B build-plain -DCMAKE_BUILD_TYPE=Debug >/dev/null
    # The Windows programs with the core's tests and the programs of their Wine
    # tests; the 64-bit build also checks the zip, which holds both bitnesses.
    cmake -S . -B build-mingw32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
        -DCMAKE_BUILD_TYPE=Release -DPELORIN_TESTS=ON -DPELORIN_NATIVE_BUILD="$PWD/build-test" >/dev/null
    cmake -S . -B build-mingw64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release -DPELORIN_NATIVE_BUILD="$PWD/build-test" \
        -DPELORIN_EXE_X86="$PWD/build-mingw32/app/Pelorin.exe" -DPELORIN_CLI_X86="$PWD/build-mingw32/cli/pelorin.exe" \
        -DPELORIN_EXPORT_EXE_X86="$PWD/build-mingw32/exportapp/PelorinExport.exe" >/dev/null
}
step "configure the four builds" configure
# The Wine tests compare with the Linux programs, so this build comes first.
step "Linux build, sanitized" cmake --build build-test -j"$jobs"

linux_tests() {
    step "Linux tests" ctest --test-dir build-test --output-on-failure -j"$jobs"
    step "plain build" cmake --build build-plain -j"$jobs" --target pelorin_address_space_tests
    step "address space test" build-plain/tests/pelorin_address_space_tests
}
windows_tests() {  # BITS
    step "$1-bit Windows build" cmake --build "build-mingw$1" -j"$jobs"
    step "$1-bit Wine tests" ctest --test-dir "build-mingw$1" --output-on-failure -LE package -j2
}
if [[ $(LC_ALL=C wine --version 2>&1 || true) == *"Exec format error"* ]]; then
    echo "NOTE: this machine's kernel runs no 32-bit programs: the 32-bit Windows programs are built and"
    echo "      packed, and their Wine tests are reported as skipped."
fi
start_line linux linux_tests
start_line windows-64 windows_tests 64
start_line windows-32 windows_tests 32
finish_lines

# The zip users get, from these very builds, and its check.
step "Windows zip" bash scripts/package.sh build-mingw32 build-mingw64
step "Windows zip checked" ctest --test-dir build-mingw64 --output-on-failure -L package
echo "Screenshots of the dialogs and their message boxes: $PWD/build-mingw64/wine-artifacts (32-bit: $PWD/build-mingw32/wine-artifacts)"
