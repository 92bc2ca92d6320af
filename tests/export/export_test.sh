#!/usr/bin/env bash
# Runs the built pelorin export on the export test diary, as a user would.
#   export_test.sh npm FOLDER                       installs markdown-it and puppeteer-core into FOLDER/node_modules
#   export_test.sh markdown PELORIN MAKE_DIARY NODE_MODULES
#                                                   notes rendered by Python-Markdown and markdown-it
#   export_test.sh html PELORIN MAKE_DIARY          pages opened in headless Chromium
#   export_test.sh book PELORIN MAKE_DIARY NODE_MODULES
#                                                   search, print, phone and links, through the DevTools protocol
#   export_test.sh dayone PELORIN MAKE_DIARY NODE_MODULES
#                                                   the journal read with Python's zipfile and json,
#                                                   its entries checked against the importers' schema
#   export_test.sh zip WRITE_TEST_ZIPS              the zip writer's archives read with Python's zipfile
#   export_test.sh sources PELORIN MAKE_DIARY FORMAT...
#                                                   the old diary and the backup convert wrote give the same export
set -euo pipefail
mode=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# Debian's own Python, which the Debian packages the checks use (python3-markdown) belong to.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

if [ "$mode" = npm ]; then
    source "$here/../../scripts/lib/packages.sh"
    ensure_npm_packages "$2" markdown-it@14 puppeteer-core@24.43.1
    exit 0
fi
if [ "$mode" = zip ]; then
    "$2" "$work/classic.zip" "$work/zip64.zip" || fail "the archives were not written"
    exec "$python" "$here/check_zip.py" "$work/classic.zip" "$work/zip64.zip"
fi
pelorin=$2
make_diary=$3
shift 3

"$make_diary" "$work/diary" "$work/expected.json" "$work/hostile"

case $mode in
markdown)
    "$pelorin" export "$work/diary" "$work/md" --format markdown >"$work/summary" || fail "export: $(cat "$work/summary")"
    "$pelorin" export "$work/hostile" "$work/hostile-md" --format markdown >"$work/summary" ||
        fail "export of the backup: $(cat "$work/summary")"
    "$python" "$here/check_markdown.py" "$work/md" "$work/hostile-md" "$work/expected.json" "$1"
    ;;
html)
    chromium=${CHROMIUM:-chromium}
    "$pelorin" export "$work/diary" "$work/html" --format html >"$work/summary" || fail "export: $(cat "$work/summary")"
    "$python" "$here/check_html.py" "$chromium" "$work/html" "$work/expected.json"
    "$pelorin" export "$work/hostile" "$work/hostile-html" --format html >"$work/summary" ||
        fail "export of the backup: $(cat "$work/summary")"
    "$python" "$here/check_written_text.py" "$work/hostile-html" "$work/expected.json"
    ;;
book)
    "$pelorin" export "$work/diary" "$work/html" --format html >"$work/summary" || fail "export: $(cat "$work/summary")"
    NODE_PATH="$1" CHROMIUM=$(command -v "${CHROMIUM:-chromium}") node "$here/check_html_book.js" "$work/html"
    ;;
dayone)
    "$pelorin" export "$work/diary" "$work/dayone" --format dayone --json >"$work/summary.json" ||
        fail "export: $(cat "$work/summary.json")"
    "$python" "$here/check_dayone.py" "$work/dayone" "$work/diary" "$work/expected.json" "$work/summary.json" "$1"
    ;;
sources)
    mkdir "$work/backup"
    "$pelorin" convert "$work/diary" "$work/backup" >/dev/null 2>&1 || fail "convert did not succeed"
    for format in "$@"; do
        "$pelorin" export "$work/diary" "$work/old-$format" --format "$format" >"$work/old.txt" ||
            fail "$format export of the old diary: $(cat "$work/old.txt")"
        "$pelorin" export "$work/backup" "$work/backup-$format" --format "$format" >"$work/backup.txt" ||
            fail "$format export of the backup: $(cat "$work/backup.txt")"
        grep -q '(old diary)$' "$work/old.txt" || fail "the summary does not say old diary"
        grep -q '(backup folder)$' "$work/backup.txt" || fail "the summary does not say backup folder"
        files=$(find "$work/old-$format" -type f | wc -l)
        [ "$files" -ge 1 ] || fail "$format: no file written"
        diff -r "$work/old-$format" "$work/backup-$format" || fail "$format: the two sources give different exports"
        # A second export of the same days is the same, byte for byte.
        "$pelorin" export "$work/diary" "$work/again-$format" --format "$format" >/dev/null
        diff -r "$work/old-$format" "$work/again-$format" || fail "$format: a second export differs"
        echo "ok   $format: $files files, the same from the old diary and from its backup"
    done
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
