#!/usr/bin/env bash
# Runs one Wine test: the core's tests (core), the console program with its
# output redirected (console-redirected) and on a console (console-screen),
# its export compared with the Linux program's (console-export), alone on a
# console of its own as when double-clicked (console-alone), its arguments as
# Windows users type them and its language (console-arguments), the dates the
# dialog takes from the diary chosen and the ranges it refuses (range), a diary
# partly in the virtual store (virtual-store),
# the compiled resources (resources), the dialog session with browser, refusals and a full
# conversion (session), source files held open by another program
# (held-files), a disk that fills while the run writes its first file
# (disk-full), a run of several seconds (busy), runs stopped and ended part-way
# (stop), the dialog at 96, 144 and
# 192 dpi (scaling), or one way of closing the dialog (close-*); and the
# export dialog: its layout, sources, dates, refusals and a run of each format
# from an old diary and from a backup compared with the Linux program's export
# (export-session), a long export (export-busy), and its scalings (export-scaling).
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
# Some kernels run no 32-bit programs at all (IA-32 emulation off), Wine's
# 32-bit loader among them: the 32-bit programs cannot be tried there.
if [ "${PELORIN_MACHINE:-}" = x86 ] &&
    [[ $(LC_ALL=C "$PELORIN_WINE" --version 2>&1 || true) == *"Exec format error"* ]]; then
    echo "SKIP this machine's kernel runs no 32-bit programs, so Wine's 32-bit side cannot start here:"
    echo "     the 32-bit Windows programs are built and packed, but not tried"
    exit 77
fi

export WINEPREFIX=$PELORIN_PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(dirname "$PELORIN_WINE")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
# Wine hands TZ to the program's C runtime, which only reads the POSIX form.
export TZ=JST-9

run_wine() { "$PELORIN_WINE" "$@"; }
winpath() { echo "Z:${1//\//\\}"; }
wine_test_dir=$(cd "$(dirname "$0")" && pwd)

xvfb_pid=""
cleanup() {
    # Killed and waited for: the next test of this prefix must not meet a server on its way out.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

start_display() {  # [WIDTHxHEIGHT]
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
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
    # One virtual desktop, and a font with Japanese glyphs for the dialog's.
    DISPLAY= run_wine regedit "$(winpath "$wine_test_dir/prefix.reg")" >/dev/null 2>&1
    "$wineserver" -w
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

# Sets one value in the prefix's registry: the key, then the value's line as
# regedit reads it.
set_registry() {
    local reg
    reg=$(mktemp --suffix=.reg)
    printf 'REGEDIT4\n\n[%s]\n%s\n' "$1" "$2" >"$reg"
    DISPLAY= run_wine regedit "$(winpath "$reg")" >/dev/null 2>&1
    "$wineserver" -w
    rm -f "$reg"
}

# The size of the virtual desktop every window of the prefix is shown on.
set_desktop() { set_registry 'HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops' "\"Default\"=\"$1\""; }

# The scaling the prefix shows its programs at, in dots per inch. Wine takes
# it from the user's desktop settings when a wineserver starts.
set_dpi() { set_registry 'HKEY_CURRENT_USER\Control Panel\Desktop' "$(printf '"LogPixels"=dword:%08x' "$1")"; }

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
    # The 32-bit build's: days larger than its whole address space.
    if [ -n "${PELORIN_ADDRESS_SPACE_TESTS_EXE:-}" ]; then
        run_wine "$PELORIN_ADDRESS_SPACE_TESTS_EXE" --gtest_brief=1
    fi
    ;;
console-*)
    # pelorin.exe against the Linux pelorin on the same diary: the sample
    # without one day file and one attachment, so that the summary on standard
    # output lists a Japanese file name; and a folder without the book file,
    # refused on standard error.
    : "${PELORIN_NATIVE_BUILD:?the console program is compared with a Linux build of pelorin}" "${PELORIN_CLI:?}"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    rm "$work/sample/202401/05.dat" "$work/sample/202401/写真106.bmp"
    mkdir -p "$work/nobook" "$work/out-linux" "$work/out-linux-json"
    range=(--from 2023-12-20 --to 2024-03-05)
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample" "$work/out-linux" "${range[@]}" \
        >"$work/linux.out" 2>"$work/linux.err" || { echo "FAIL the Linux convert did not succeed"; exit 1; }
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample" "$work/out-linux-json" "${range[@]}" --json \
        >"$work/linux-json.out" 2>/dev/null
    # The refusal's words are in the user's language, which both programs take from the same locale.
    "$PELORIN_NATIVE_BUILD/cli/pelorin" inspect "$work/nobook" 2>"$work/nobook.linux" >/dev/null || true
    { head -n 1 "$work/nobook.linux"; printf '%s\n' "$(winpath "$work/nobook")\\Rovanel.dat"; } >"$work/nobook.expected"
    ;;&
console-alone)
    # Double-clicked, pelorin.exe is alone on a console that closes with it: it
    # says what it is and waits for Enter instead of flashing by.
    start_display
    run_wine "$PELORIN_CONSOLE_SCREEN" --alone "$(winpath "$PELORIN_CLI")" | tr -d '\r' >"$work/alone"
    cat "$work/alone"
    grep -qx 'pelorin.exe は、ヨルダムの日記のコンバータを、コマンドプロンプトから' "$work/alone" ||
        { echo "FAIL the note is not on the screen"; exit 1; }
    grep -qx '画面で操作するコンバータは、ひとつ上のフォルダにある Pelorin.exe です。' "$work/alone" ||
        { echo "FAIL the note does not name the dialog"; exit 1; }
    grep -qx 'WAITING yes' "$work/alone" || { echo "FAIL it did not wait for Enter"; exit 1; }
    grep -qx 'EXIT 0' "$work/alone" || { echo "FAIL Enter did not end it with status 0"; exit 1; }
    echo "ok   alone on its console: the note stays until Enter is pressed"
    ;;
console-arguments)
    # A quoted folder ending in a backslash, as Windows users type it: the C
    # runtime would read "…\nobook\" as …\nobook" and a quote.
    start_display
    raw() {
        local file=$1 rest=$2
        run_wine "$PELORIN_CONSOLE_SCREEN" --raw 932 "$(winpath "$PELORIN_CLI")" "$rest" | tr -d '\r' >"$file"
    }
    raw "$work/quoted-nobook" "inspect \"$(winpath "$work/nobook")\\\""
    cmp <(cat "$work/nobook.expected"; printf '\nEXIT 2\n') "$work/quoted-nobook" ||
        { cat "$work/quoted-nobook"; echo "FAIL a folder ending in \\\" is not the folder"; exit 1; }
    raw "$work/quoted-verify" "verify \"$(winpath "$work/sample")\\\" \"$(winpath "$work/out-linux")\\\" ${range[*]}"
    grep -qx 'The backup matches the source.' "$work/quoted-verify" && grep -qx 'EXIT 0' "$work/quoted-verify" ||
        { cat "$work/quoted-verify"; echo "FAIL verify \"…\\\" \"…\\\" is not two folders"; exit 1; }
    echo "ok   quoted folders ending in a backslash, as typed on Windows"

    # The user's language: Japanese on a Japanese Windows, English elsewhere.
    for language in ja_JP.UTF-8 C.UTF-8; do
        status=0
        LC_ALL=$language LANG=$language run_wine "$PELORIN_CLI" convert "$(winpath "$work/sample")" \
            >"$work/usage-$language.out" 2>"$work/usage-$language.err" || status=$?
        [ "$status" -eq 2 ] || { echo "FAIL a usage error ended with $status ($language)"; exit 1; }
        [ ! -s "$work/usage-$language.out" ] || { echo "FAIL a usage error wrote to standard output"; exit 1; }
    done
    printf 'pelorin: convert には SOURCE と OUTPUT（2つのフォルダ）が必要です\n使い方は「pelorin --help」で表示されます。\n' |
        cmp - "$work/usage-ja_JP.UTF-8.err" || { cat "$work/usage-ja_JP.UTF-8.err"; echo "FAIL not in Japanese"; exit 1; }
    printf "pelorin: convert needs SOURCE and OUTPUT\nRun 'pelorin --help' to see the commands and options.\n" |
        cmp - "$work/usage-C.UTF-8.err" || { cat "$work/usage-C.UTF-8.err"; echo "FAIL not in English"; exit 1; }
    echo "ok   a usage error: its reason and where the help is, in the user's language"
    ;;
console-redirected)
    # Standard output and error to files and through a pipe: UTF-8 bytes, no
    # byte order mark, no CR, the same bytes as on Linux.
    status=0
    run_wine "$PELORIN_CLI" inspect "$(winpath "$work/nobook")" >"$work/nobook.out" 2>"$work/nobook.err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL inspect of a folder without the book file ended with $status"; exit 1; }
    cmp "$work/nobook.expected" "$work/nobook.err" ||
        { echo "FAIL the refusal is not these UTF-8 bytes:"; cat "$work/nobook.expected"; exit 1; }
    [ ! -s "$work/nobook.out" ] || { echo "FAIL the refusal wrote to standard output"; exit 1; }
    { run_wine "$PELORIN_CLI" inspect "$(winpath "$work/nobook")" 2>&1 >/dev/null || true; } | cat >"$work/nobook-pipe.err"
    cmp "$work/nobook.expected" "$work/nobook-pipe.err" || { echo "FAIL the refusal through a pipe differs"; exit 1; }
    echo "ok   the refusal in UTF-8 on standard error, to a file and through a pipe"

    mkdir -p "$work/out-wine" "$work/out-wine-json"
    run_wine "$PELORIN_CLI" convert "$(winpath "$work/sample")" "$(winpath "$work/out-wine")" "${range[@]}" \
        >"$work/wine.out" 2>"$work/wine.err" || { echo "FAIL convert did not succeed"; exit 1; }
    LC_ALL=C grep -q '写真106.bmp' "$work/wine.out" || { echo "FAIL the summary names no Japanese file"; exit 1; }
    cmp "$work/linux.out" "$work/wine.out" || { diff "$work/linux.out" "$work/wine.out"; echo "FAIL the summaries differ"; exit 1; }
    cmp "$work/linux.err" "$work/wine.err" || { diff "$work/linux.err" "$work/wine.err"; echo "FAIL the messages differ"; exit 1; }
    diff -r --exclude=dnbackup.txt "$work/out-linux" "$work/out-wine" || { echo "FAIL the outputs differ"; exit 1; }
    echo "ok   convert: the summary and the messages are the Linux program's bytes, and so is the output"

    run_wine "$PELORIN_CLI" convert "$(winpath "$work/sample")" "$(winpath "$work/out-wine-json")" "${range[@]}" --json \
        >"$work/wine-json.out" 2>/dev/null || true
    # The same but for the paths: Z:\\tmp\\x\\ in JSON is /tmp/x/ on Linux.
    sed -e 's|"Z:\\\\|"/|' -e 's|\\\\|/|g' -e 's|/out-wine-json/|/out-linux-json/|' "$work/wine-json.out" \
        >"$work/wine-json.linux-paths"
    cmp "$work/linux-json.out" "$work/wine-json.linux-paths" ||
        { diff "$work/linux-json.out" "$work/wine-json.linux-paths"; echo "FAIL the JSON differs"; exit 1; }
    echo "ok   convert --json: the Linux program's JSON, paths written the Windows way"

    version=$(run_wine "$PELORIN_CLI" --version)
    [ "$version" = "pelorin ${PELORIN_VERSION:?}" ] || { echo "FAIL --version says '$version'"; exit 1; }
    echo "ok   --version: the version the build was configured with"

    # A reader that goes at once: the writes fail, the run goes on to its end,
    # and the status says the summary was not written.
    status=$( { { run_wine "$PELORIN_CLI" inspect "$(winpath "$work/sample")" "${range[@]}" 2>/dev/null; echo $? >&3; } | true; } 3>&1)
    [ "$status" = 3 ] || { echo "FAIL inspect into a pipe whose reader has gone ended with '$status', not 3"; exit 1; }
    echo "ok   a pipe whose reader has gone: status 3"
    ;;
console-export)
    # pelorin.exe export against the Linux program's on the same sample diary
    # and on the backup the Linux convert wrote: for each format the same
    # status, the same summary but for the way paths are written, and the same
    # output tree byte for byte.
    linux_paths() { sed -e 's|Z:\\|/|' -e 's|\\|/|g' "$1"; }
    for source in sample out-linux; do
        for format in html markdown dayone; do
            linux="$work/export-linux-$source-$format" wine="$work/export-wine-$source-$format"
            "$PELORIN_NATIVE_BUILD/cli/pelorin" export "$work/$source" "$linux" --format "$format" >"$linux.out" ||
                { echo "FAIL the Linux export of $source as $format did not succeed"; exit 1; }
            run_wine "$PELORIN_CLI" export "$(winpath "$work/$source")" "$(winpath "$wine")" --format "$format" \
                >"$wine.out" 2>"$wine.err" || { cat "$wine.out" "$wine.err"; echo "FAIL export of $source as $format"; exit 1; }
            cmp <(sed "s|/export-linux-|/export-wine-|" "$linux.out") <(linux_paths "$wine.out") ||
                { diff "$linux.out" "$wine.out"; echo "FAIL the summaries of $source as $format differ"; exit 1; }
            diff -r "$linux" "$wine" || { echo "FAIL the $format exports of $source differ"; exit 1; }
            echo "ok   export $source --format $format: $(find "$wine" -type f | wc -l) files, the Linux program's bytes"
        done
    done
    ;;
console-screen)
    # pelorin.exe on a console of its own whose code page cannot show Japanese
    # from bytes (437), then on the Japanese one (932): the screen, read back
    # as characters, must show what the Linux program printed, in order.
    start_display
    screen() {
        local codepage=$1 file=$2
        shift 2
        run_wine "$PELORIN_CONSOLE_SCREEN" "$codepage" "$(winpath "$PELORIN_CLI")" "$@" >"$file.raw" ||
            { cat "$file.raw"; echo "FAIL code page $codepage: the console could not be read"; exit 1; }
        tr -d '\r' <"$file.raw" >"$file"
    }
    for codepage in 437 932; do
        screen "$codepage" "$work/screen-nobook-$codepage" inspect "$(winpath "$work/nobook")"
        cmp <(cat "$work/nobook.expected"; printf '\nEXIT 2\n') "$work/screen-nobook-$codepage" ||
            { cat "$work/screen-nobook-$codepage"; echo "FAIL code page $codepage: the refusal on the screen differs"; exit 1; }
        mkdir -p "$work/out-screen-$codepage"
        screen "$codepage" "$work/screen-convert-$codepage" convert "$(winpath "$work/sample")" \
            "$(winpath "$work/out-screen-$codepage")" "${range[@]}"
        # The progress bar is drawn on a console, and cleared before the first message.
        cmp <(cat "$work/linux.err" "$work/linux.out"; printf '\nEXIT 0\n') "$work/screen-convert-$codepage" ||
            { cat "$work/screen-convert-$codepage"; echo "FAIL code page $codepage: the screen differs"; exit 1; }
        echo "ok   code page $codepage: the refusal, the messages and the summary read back from the screen"
    done
    ;;
resources)
    run_wine "$PELORIN_DRIVER" resources "$(winpath "$PELORIN_EXE")" "${PELORIN_MACHINE:?}"
    run_wine "$PELORIN_DRIVER" export-resources "$(winpath "$PELORIN_EXPORT_EXE")" "$PELORIN_MACHINE"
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
stop)
    # A run stopped with キャンセル and はい, and one whose process is ended:
    # every day file each left is the command line's, byte for byte, and
    # nothing else is there but the unfinished run's mark (and, for the ended
    # one, what it was writing when it was ended, under a temporary name).
    : "${PELORIN_NATIVE_BUILD:?the stopped runs are compared with a Linux build of pelorin}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    range=$(run_wine "$PELORIN_MAKE_LONG_DIARY" "$(winpath "$work/long")" | tr -d '\r')
    mkdir -p "$work/out-stop" "$work/out-killed" "$work/out-zero" "$work/expected"
    # A month of day files that a cloud folder has not brought down: each is empty.
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/zero" >/dev/null
    for day in "$work/zero/202401/"*.dat; do : >"$day"; done
    drive "$work/sync" stop "$(winpath "$PELORIN_EXE")" "$(winpath "$work")" "$(winpath "${PELORIN_EXPORT_EXE:?}")"
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/long" "$work/expected" \
        --from "${range% *}" --to "${range#* }" >/dev/null 2>&1 || true
    for out in out-stop out-killed; do
        for day in "$work/$out/Diary1"/*.dat; do
            cmp "$day" "$work/expected/Diary1/${day##*/}" || { echo "FAIL $out: ${day##*/} is not whole"; exit 1; }
        done
    done
    left=$(cd "$work/out-stop" && find . -type f ! -path './Diary1/*.dat' ! -name pelorin-unfinished.txt)
    [ -z "$left" ] || { echo "FAIL the stopped run left other files: $left"; exit 1; }
    echo "ok   the stopped and the ended run: $(ls "$work/out-stop/Diary1" | wc -l) and $(ls "$work/out-killed/Diary1" | wc -l) day files, each whole"
    ;;
range)
    : "${PELORIN_NATIVE_BUILD:?the run is compared with a Linux build of pelorin}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    # A second diary of the last two months, and a folder without any.
    cp -r "$work/sample" "$work/sample-later"
    rm -r "$work/sample-later/202312" "$work/sample-later/202401"
    mkdir -p "$work/nobook" "$work/out-range" "$work/expected"
    # The browser stays on the desktop, where the driver puts the diary: the
    # prefix's own folder, never a link to this machine's desktop.
    for desktop in "$WINEPREFIX"/drive_c/users/*/Desktop; do
        if [ -L "$desktop" ]; then rm "$desktop" && mkdir "$desktop"; fi
    done
    days=$(cd "$work/sample" && ls [0-9][0-9][0-9][0-9][0-9][0-9]/[0-9][0-9].dat | sort)
    day_of() { echo "${1:0:4}-${1:4:2}-${1:7:2}"; }
    drive "$work/sync" range "$(winpath "$PELORIN_EXE")" "$(winpath "$work")" \
        "$(day_of "$(head -n 1 <<<"$days")")" "$(day_of "$(tail -n 1 <<<"$days")")"
    # Without --from and --to the command line takes the same range from the diary.
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample" "$work/expected" >/dev/null
    same_as_native "$work/expected" "$work/out-range"
    echo "ok   output identical to the command line's default range: $(ls "$work/out-range/Diary1" | wc -l) day files"
    ;;
virtual-store)
    : "${PELORIN_NATIVE_BUILD:?the run is compared with a Linux build of pelorin}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    # What the old program wrote under Program Files before Windows sent its
    # writes to the store (the book, the first two months), and what went to the
    # store (the last two months, and the 6th of January written again, whose
    # picture stayed below); the 6th left below is an older day's file.
    mkdir -p "$work/store-lower" "$work/store-upper/202401" "$work/out-store" "$work/expected"
    cp -r "$work/sample/Rovanel.dat" "$work/sample/202312" "$work/sample/202401" "$work/store-lower/"
    cp -r "$work/sample/202402" "$work/sample/202403" "$work/store-upper/"
    cp "$work/sample/202401/06.dat" "$work/store-upper/202401/06.dat"
    cp "$work/sample/202401/04.dat" "$work/store-lower/202401/06.dat"
    drive "$work/sync" virtual-store "$(winpath "$PELORIN_EXE")" "$(winpath "$work")"
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample" "$work/expected" >/dev/null
    same_as_native "$work/expected" "$work/out-store"
    echo "ok   output identical to the command line's of the whole diary: $(ls "$work/out-store/Diary1" | wc -l) day files"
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
export-session)
    : "${PELORIN_NATIVE_BUILD:?the exports are compared with a Linux build of pelorin}" "${PELORIN_EXPORT_EXE:?}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    "$PELORIN_NATIVE_BUILD/tools/make_sample_diary" "$work/sample" >/dev/null
    mkdir -p "$work/nobook" "$work/out-file" "$work/backup"
    echo "a file" >"$work/out-file/a.txt"
    # A backup of part of the diary, so that its days are not the diary's months.
    "$PELORIN_NATIVE_BUILD/cli/pelorin" convert "$work/sample" "$work/backup" --from 2024-01-04 --to 2024-03-05 >/dev/null
    months=$(cd "$work/sample" && ls -d [0-9][0-9][0-9][0-9][0-9][0-9] | sort)
    first_month=$(head -n 1 <<<"$months") last_month=$(tail -n 1 <<<"$months")
    diary_first="${first_month:0:4}-${first_month:4:2}-01"
    diary_last=$(date -d "${last_month:0:4}-${last_month:4:2}-01 +1 month -1 day" +%F)
    backup_days=$(ls "$work/backup/Diary1" | sort)
    day_of() { echo "${1:0:4}-${1:4:2}-${1:6:2}"; }
    drive "$work/sync" export-session "$(winpath "$PELORIN_EXPORT_EXE")" "$(winpath "$work")" "$diary_first" \
        "$diary_last" "$(day_of "$(head -n 1 <<<"$backup_days")")" "$(day_of "$(tail -n 1 <<<"$backup_days")")"
    drive "$work/sync-runs" export-runs "$(winpath "$PELORIN_EXPORT_EXE")" "$(winpath "$work")"
    # Without --from and --to the command line takes the range the dialog took from each folder.
    for source in sample backup; do
        for format in html markdown dayone; do
            expected="$work/expected-$source-$format" actual="$work/out-$source-$format"
            "$PELORIN_NATIVE_BUILD/cli/pelorin" export "$work/$source" "$expected" --format "$format" >/dev/null ||
                { echo "FAIL the Linux export of $source as $format did not succeed"; exit 1; }
            diff -r "$expected" "$actual" || { echo "FAIL the dialog's $format export of $source differs"; exit 1; }
            echo "ok   $format export of $source through the dialog: $(find "$actual" -type f | wc -l) files, the Linux program's bytes"
        done
    done
    ;;
export-busy)
    : "${PELORIN_NATIVE_BUILD:?the busy export is compared with a Linux build of pelorin}" "${PELORIN_EXPORT_EXE:?}"
    start_display
    echo "Screenshots: $PELORIN_ARTIFACTS"
    # Twelve years: the export runs fast enough that four would pass between a few looks at the bar.
    run_wine "$PELORIN_MAKE_LONG_DIARY" "$(winpath "$work/long")" 2012 >/dev/null
    # No program for .html, as on a Windows where none was ever chosen: the
    # dialog must say so when asked to open the diary.
    DISPLAY= run_wine reg delete 'HKEY_CLASSES_ROOT\.html' /f >/dev/null 2>&1 || true
    DISPLAY= run_wine reg delete 'HKEY_CLASSES_ROOT\htmlfile' /f >/dev/null 2>&1 || true
    "$wineserver" -w
    drive "$work/sync" export-busy "$(winpath "$PELORIN_EXPORT_EXE")" "$(winpath "$work")"
    # The diary's two damaged days make the command line exit with 1.
    status=0
    "$PELORIN_NATIVE_BUILD/cli/pelorin" export "$work/long" "$work/expected" --format html >/dev/null 2>&1 || status=$?
    [ "$status" -eq 1 ] || { echo "FAIL the command line exited with $status, not 1"; exit 1; }
    diff -r "$work/expected" "$work/out-busy" || { echo "FAIL the busy export differs from the command line's"; exit 1; }
    echo "ok   the long export is the Linux program's: $(find "$work/out-busy" -type f | wc -l) files"
    ;;
export-scaling)
    : "${PELORIN_EXPORT_EXE:?}"
    # The export dialog is the taller of the two: at 192 dpi it takes a screen
    # of the size such scalings are made for (1024 x 768 at 96 dpi is 2048 x 1536 at 192).
    start_display 2048x1536
    echo "Screenshots: $PELORIN_ARTIFACTS"
    mkdir -p "$work/nobook"
    set_desktop 2048x1536
    trap 'set_dpi 96; set_desktop 1024x768; cleanup; rm -rf "$work"' EXIT
    failed=0
    for dpi in 96 144 192; do
        "$wineserver" -k 2>/dev/null || true
        set_dpi "$dpi"
        drive "$work/sync-$dpi" export-scaling "$(winpath "$PELORIN_EXPORT_EXE")" "$(winpath "$work")" "$dpi" || failed=1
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
