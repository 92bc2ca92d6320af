#!/usr/bin/env bash
# Runs the built pelorin command on the sample diary, as a user would, and
# checks its exit statuses, messages and output folder.
set -euo pipefail
pelorin=$1
make_sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$make_sample" "$work/diary" >/dev/null
mkdir "$work/out"
status=0
"$pelorin" convert "$work/diary" "$work/out" >"$work/summary" 2>"$work/messages" || status=$?
[ "$status" -eq 0 ] || fail "convert exited $status: $(cat "$work/messages")"
grep -q '^Days in range:      122$' "$work/summary" || fail "summary: $(cat "$work/summary")"
written=$(find "$work/out/Diary1" -name '*.dat' | wc -l)
expected=$(find "$work/diary" -name '[0-9][0-9].dat' | wc -l)
[ "$written" -eq "$expected" ] || fail "$written backup day files for $expected day files"
grep -q 'コンバートが終了しました。' "$work/messages" || fail "no end message"

status=0
"$pelorin" convert "$work/diary" "$work/out" >/dev/null 2>"$work/messages" || status=$?
[ "$status" -eq 2 ] || fail "a used output folder gave exit $status"
# A long message is broken into lines for the terminal (at a space, or between
# Japanese characters); read it as one line, without its spaces.
one_line() { tr -d ' \n' <"$1"; echo; }
one_line "$work/messages" | grep -qF "pelorin:theoutputfolder$work/out/isnotempty;giveaneworemptyfolder" ||
    fail "no in-use message: $(cat "$work/messages")"
status=0
LC_ALL=ja_JP.UTF-8 "$pelorin" convert "$work/diary" "$work/out" >/dev/null 2>"$work/messages" || status=$?
[ "$status" -eq 2 ] || fail "a used output folder gave exit $status in Japanese"
one_line "$work/messages" |
    grep -qF "pelorin:出力先フォルダ$work/out/は空ではありません。新規作成した空のフォルダを指定してください" ||
    fail "the in-use message is not in the user's language: $(cat "$work/messages")"

mkdir "$work/out2"
status=0
"$pelorin" convert "$work/diary" "$work/out2" --from 2024-02-01 --to 2024-01-31 >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "--from after --to gave exit $status"
[ -z "$(ls -A "$work/out2")" ] || fail "a refused run wrote into the output folder"

status=0
"$pelorin" convert "$work/diary" "$work/out2" --from 2024-02-28 --to 2024-03-01 >/dev/null 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a three-day range gave exit $status"
for day in 20240228 20240229 20240301; do
    if [ -f "$work/diary/${day:0:6}/${day:6:2}.dat" ]; then
        cmp -s "$work/out/Diary1/$day.dat" "$work/out2/Diary1/$day.dat" || fail "$day differs between runs"
    fi
done

status=0
"$pelorin" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "no arguments gave exit $status"
echo "pelorin binary: all checks passed"
