#!/usr/bin/env bash
# Runs one Wine test: the core's tests (core), the compiled resources
# (resources), the dialog session with browser, refusals and a full
# conversion (session), source files held open by another program
# (held-files), a disk that fills while the run writes dnbackup.txt
# (disk-full), a run of several seconds (busy), the dialog at 96, 144 and
# 192 dpi (scaling), or one way of closing the dialog (close-*).
# Settings come from the environment that CMake gives each test.
set -euo pipefail
mode=$1
# A full disk takes a file system of its own, a tiny tmpfs mounted in a
# private mount namespace, which the script enters first (wineserver and
# every Wine process start inside it and see the mount).
if [ "$mode" = disk-full ] && [ -z "${PELORIN_MOUNT_NAMESPACE:-}" ]; then
    if ! unshare -m true 2>/dev/null; then
        echo "SKIP no private mount namespace here (unshare -m is not allowed)"
        exit 77
    fi
    PELORIN_MOUNT_NAMESPACE=1 exec unshare -m bash "$0" "$@"
fi
: "${PELORIN_WINE:?}" "${PELORIN_PREFIX:?}" "${PELORIN_ARTIFACTS:?}" "${PELORIN_DRIVER:?}" "${PELORIN_EXE:?}"

export WINEPREFIX=$PELORIN_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(dirname "$PELORIN_WINE")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
# Wine hands TZ to the program's C runtime, which only reads the POSIX form.
export TZ=JST-9

run_wine() { "$PELORIN_WINE" "$@"; }
winpath() { echo "Z:${1//\//\\}"; }

xvfb_pid=""
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

start_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local number
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=:$number
}

# The prefix is made once per build folder: every window on one virtual desktop
# of the screen's size, and a font with Japanese glyphs where the dialog asks
# for fonts that Wine does not have.
prepare_prefix() {
    [ -f "$WINEPREFIX/.pelorin-ready" ] && return 0
    rm -rf "$WINEPREFIX"
    DISPLAY= run_wine wineboot -i >/dev/null 2>&1 || true
    local reg
    reg=$(mktemp --suffix=.reg)
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS UI Gothic"="Noto Sans CJK JP"
"MS Shell Dlg"="Noto Sans CJK JP"
"MS Shell Dlg 2"="Noto Sans CJK JP"
"Tahoma"="Noto Sans CJK JP"
REG
    DISPLAY= run_wine regedit "$(winpath "$reg")" >/dev/null 2>&1
    "$wineserver" -w
    rm -f "$reg"
    touch "$WINEPREFIX/.pelorin-ready"
}

# Runs the driver and answers its requests: a screenshot, a real mouse click or move.
drive() {
    local sync=$1
    shift
    mkdir -p "$sync" "$PELORIN_ARTIFACTS"
    local status=0
    run_wine "$PELORIN_DRIVER" "$@" "$(winpath "$sync")" 2>&1 | while IFS= read -r line; do
        line=${line%$'\r'}
        echo "$line"
        case $line in
        "REQUEST "*)
            set -- $line
            local number=$2 what=$3
            if [ "$what" = SHOT ] && [ $# -ge 8 ]; then
                import -window root -crop "${7}x${8}+${5}+${6}" +repage "$PELORIN_ARTIFACTS/$4.png"
            elif [ "$what" = SHOT ]; then
                import -window root "$PELORIN_ARTIFACTS/$4.png"
            elif [ "$what" = CLICK ] || [ "$what" = MOVE ]; then
                local desktop
                desktop=$(xdotool search --name 'Wine desktop' | head -n 1)
                xdotool mousemove --window "$desktop" "$4" "$5"
                if [ "$what" = CLICK ]; then xdotool click 1; fi
            fi
            touch "$sync/ack-$number"
            ;;
        esac
    done || status=$?
    return "$status"
}

# The scaling the prefix shows its programs at, in dots per inch. Wine takes
# it from the user's desktop settings when a wineserver starts.
set_dpi() {
    local reg
    reg=$(mktemp --suffix=.reg)
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" >"$reg"
    DISPLAY= run_wine regedit "$(winpath "$reg")" >/dev/null 2>&1
    "$wineserver" -w
    rm -f "$reg"
}

# The dialog's output must be what the command line writes on Linux for the
# same input and range, byte for byte, but for the time dnbackup.txt was made.
same_as_native() {
    local expected=$1 actual=$2
    [ -n "$(ls "$expected/Diary1")" ] || { echo "FAIL the command line wrote no day"; exit 1; }
    diff -r --exclude=dnbackup.txt "$expected" "$actual" || { echo "FAIL the outputs differ"; exit 1; }
    cmp <(LC_ALL=C grep -v '^DATE : ' "$expected/dnbackup.txt") \
        <(LC_ALL=C grep -v '^DATE : ' "$actual/dnbackup.txt") || { echo "FAIL dnbackup.txt differs"; exit 1; }
}

prepare_prefix
work=$(mktemp -d "${TMPDIR:-/tmp}/pelorin-wine.XXXXXX")
trap 'cleanup; rm -rf "$work"' EXIT

case $mode in
core)
    # Each test's folders go under the prefix's own temporary folder.
    run_wine "$PELORIN_TESTS_EXE" --gtest_brief=1
    ;;
resources)
    run_wine "$PELORIN_DRIVER" resources "$(winpath "$PELORIN_EXE")" amd64
    if [ -n "${PELORIN_EXE_X86:-}" ]; then
        run_wine "$PELORIN_DRIVER" resources "$(winpath "$PELORIN_EXE_X86")" x86
    fi
    ;;
session)
    : "${PELORIN_NATIVE_BUILD:?the session compares with a Linux build of pelorin}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    mkdir -p "$work/nobook" "$work/out-ok" "$work/out-file" "$work/out-hidden" "$work/expected"
    echo "a file" >"$work/out-file/a.txt"
    # The browser is tried on drive C:, where Wine's browser can walk down to any folder.
    browse="$WINEPREFIX/drive_c/pelorin-browse/diary"
    rm -rf "$WINEPREFIX/drive_c/pelorin-browse"
    mkdir -p "$browse"
    drive "$work/sync" session "$(winpath "$PELORIN_EXE")" "$(winpath "$work")" 'C:\pelorin-browse\diary'
    rm -rf "$WINEPREFIX/drive_c/pelorin-browse"
    # The same input and range through the command line on Linux.
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample" "$work/expected" \
        --from 2023-12-20 --to 2024-03-05 >/dev/null
    rm -f "$work/out-hidden/secret.txt"
    same_as_native "$work/expected" "$work/out-ok"
    LC_ALL=C grep -q '^DATE : [0-9]\{4\}\.[0-9][0-9]\.[0-9][0-9]([0-9][0-9]:[0-9][0-9])'$'\r''$' "$work/out-ok/dnbackup.txt" ||
        { echo "FAIL dnbackup.txt has no DATE line"; exit 1; }
    echo "ok   output identical to the command line's: $(ls "$work/out-ok/Diary1" | wc -l) day files"
    ;;
held-files)
    : "${PELORIN_NATIVE_BUILD:?the held files are compared with a Linux build of pelorin}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    mkdir -p "$work/out-held" "$work/expected"
    drive "$work/sync" held "$(winpath "$PELORIN_EXE")" "$(winpath "$work")"
    # What the run should have made of the range: the diary without the two
    # files the driver held, converted on Linux (a missing attachment is silent).
    cp -r "$work/sample" "$work/sample-without"
    rm "$work/sample-without/202401/05.dat" "$work/sample-without/202401/写真106.bmp"
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample-without" "$work/expected" \
        --from 2024-01-04 --to 2024-01-07 >/dev/null
    same_as_native "$work/expected" "$work/out-held"
    echo "ok   output identical to the command line's without the held files:" \
        "$(ls "$work/out-held/Diary1" | wc -l) day files"
    ;;
disk-full)
    : "${PELORIN_NATIVE_BUILD:?the sample diary comes from a Linux build}"
    mkdir -p "$work/full"
    mount -t tmpfs -o size=4k tmpfs "$work/full"
    trap 'cleanup; umount "$work/full"; rm -rf "$work"' EXIT
    # A folder takes no room in a tmpfs; the filler takes all there is.
    mkdir "$work/full/out"
    dd if=/dev/zero of="$work/full/filler" bs=4096 count=1 2>/dev/null
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    drive "$work/sync" disk-full "$(winpath "$PELORIN_EXE")" "$(winpath "$work")"
    ;;
busy)
    : "${PELORIN_NATIVE_BUILD:?the busy run is compared with a Linux build of pelorin}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    range=$(run_wine "$PELORIN_MAKE_LONG_DIARY" "$(winpath "$work/long")" | tr -d '\r')
    mkdir -p "$work/out-busy" "$work/expected"
    drive "$work/sync" busy "$(winpath "$PELORIN_EXE")" "$(winpath "$work")"
    # The diary's two damaged days make the command line exit with 1.
    status=0
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/long" "$work/expected" \
        --from "${range% *}" --to "${range#* }" >/dev/null 2>&1 || status=$?
    [ "$status" -eq 1 ] || { echo "FAIL the command line exited with $status, not 1"; exit 1; }
    same_as_native "$work/expected" "$work/out-busy"
    echo "ok   output identical to the command line's: $(ls "$work/out-busy/Diary1" | wc -l) day files"
    ;;
scaling)
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    mkdir -p "$work/nobook"
    trap 'set_dpi 96; cleanup; rm -rf "$work"' EXIT
    failed=0
    for dpi in 96 144 192; do
        "$wineserver" -k 2>/dev/null || true
        set_dpi "$dpi"
        drive "$work/sync-$dpi" scaling "$(winpath "$PELORIN_EXE")" "$(winpath "$work")" "$dpi" || failed=1
    done
    exit "$failed"
    ;;
close-*)
    start_display
    mkdir -p "$work/sample" "$work/out-close"
    echo "Screenshots: $PELORIN_ARTIFACTS"
    drive "$work/sync" close "$(winpath "$PELORIN_EXE")" "$(winpath "$work")" "${mode#close-}"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
