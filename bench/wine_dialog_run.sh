#!/usr/bin/env bash
# Times a conversion of 1,113 days through the dialog under Wine, for the
# 64-bit and the 32-bit Pelorin.exe, and pelorin.exe convert beside each: the
# busy test's four-year diary with two days of three taken out and six months
# gone, so that most days have no day file. From 実行 to the end message (the
# driver's measure mode, every message before it answered at once); the
# command line's time includes Wine's start (the second line: pelorin.exe
# --version alone).
# Usage: bash bench/wine_dialog_run.sh [ROUNDS]
# It uses the builds the test command makes (build-mingw64, build-mingw32:
# Pelorin.exe, pelorin.exe and the Wine driver of each) and a prefix of its
# own made by the wine loader, under build-mingw32, set up as the tests' is.
# PELORIN_EXE_64, PELORIN_EXE_32 time other builds of the dialog (an older
# commit, say) on the same diary.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
ensure_packages wine wine64 xvfb time
ensure_wine32

rounds=${1:-3}
export WINEPREFIX=$PWD/build-mingw32/bench-prefix WINEDEBUG=-all TZ=JST-9
work=$(mktemp -d "${TMPDIR:-/tmp}/pelorin-wine-bench.XXXXXX")
winpath() { echo "Z:${1//\//\\}"; }
Xvfb :73 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=:73
if [ ! -f "$WINEPREFIX/.pelorin-bench-ready" ]; then
    # As the tests see it: one virtual desktop, a font with Japanese glyphs for the dialog's.
    rm -rf "$WINEPREFIX"
    DISPLAY= wine wineboot -i >/dev/null 2>&1 || true
    DISPLAY= wine regedit "$(winpath "$PWD/tests/wine/prefix.reg")" >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.pelorin-bench-ready"
fi

wine build-mingw64/tests/wine/pelorin_make_long_diary.exe "$(winpath "$work/diary")" >/dev/null
count=0
for day in $(cd "$work/diary" && ls [0-9]*/[0-9][0-9].dat | sort); do
    count=$((count + 1))
    [ $((count % 3)) -eq 0 ] || rm "$work/diary/$day"
done
rm -rf "$work/diary"/{200105,200106,200207,200208,200209,200302}
echo "diary: $(find "$work/diary" -name '[0-9][0-9].dat' | wc -l) day files in 1,113 days (2001-01-01 to 2004-01-18)"

for bits in 64 32; do
    build=build-mingw$bits
    for round in $(seq "$rounds"); do
        rm -rf "$work/out" && mkdir "$work/out"
        exe_variable=PELORIN_EXE_$bits
        exe=${!exe_variable:-$PWD/$build/app/Pelorin.exe}
        dialog=$(wine "$build/tests/wine/pelorin_wine_driver.exe" measure "$(winpath "$exe")" \
            "$(winpath "$work/diary")\\" "$(winpath "$work/out")\\" 2001-01-01 2004-01-18 | tr -d '\r' | sed -n 's/^seconds //p')
        rm -rf "$work/out" && mkdir "$work/out"
        /usr/bin/time -f %e -o "$work/command" wine "$build/cli/pelorin.exe" convert "$(winpath "$work/diary")" \
            "$(winpath "$work/out")" --from 2001-01-01 --to 2004-01-18 >/dev/null 2>&1 || true
        /usr/bin/time -f %e -o "$work/start" wine "$build/cli/pelorin.exe" --version >/dev/null
        command=$(tail -n 1 "$work/command")
        start=$(tail -n 1 "$work/start")
        echo "$bits-bit round $round: dialog ${dialog} s; pelorin.exe convert ${command} s (Wine's start ${start} s)"
    done
done
