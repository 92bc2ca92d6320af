# Runs the steps of a long script, some of them side by side, and prints the
# time of each when the script ends, whether it passed or a step failed.
#
#   step NAME COMMAND...      runs COMMAND, its time recorded under NAME
#   start_line NAME FUNCTION  runs FUNCTION (a sequence of steps) in the
#                             background, its output kept in a log that is
#                             printed whole when it ends
#   finish_lines              waits for every line; fails when one failed
#
# The logs and the record of the steps go to $STEPS_LOGS (build-logs).
STEPS_LOGS=${STEPS_LOGS:-build-logs}
rm -rf "$STEPS_LOGS"
mkdir -p "$STEPS_LOGS"
_steps_record=$STEPS_LOGS/steps.tsv
_steps_started=$SECONDS
declare -A _line_pids=()

step() {
    local name=$1
    shift
    local started=$SECONDS status=0
    echo "== $name"
    "$@" || status=$?
    printf '%s\t%d\t%d\t%d\n' "$name" $((started - _steps_started)) $((SECONDS - started)) "$status" >>"$_steps_record"
    return "$status"
}

start_line() {
    local name=$1
    shift
    (set -e; "$@") >"$STEPS_LOGS/$name.log" 2>&1 &
    _line_pids[$!]=$name
}

finish_lines() {
    local failed=() pid status name
    while [ ${#_line_pids[@]} -gt 0 ]; do
        status=0
        wait -n -p pid "${!_line_pids[@]}" || status=$?
        name=${_line_pids[$pid]}
        unset "_line_pids[$pid]"
        echo "======== $name ($([ "$status" -eq 0 ] && echo passed || echo "FAILED, status $status")): $STEPS_LOGS/$name.log"
        cat "$STEPS_LOGS/$name.log"
        [ "$status" -eq 0 ] || failed+=("$name")
    done
    [ ${#failed[@]} -eq 0 ] || { echo "Failed: ${failed[*]}"; return 1; }
}

print_step_times() {
    local status=$?
    local total=$((SECONDS - _steps_started))
    echo
    echo "Time of each step, in seconds (steps of one line follow each other; lines run side by side):"
    printf '  %6s %6s  %s\n' start took step
    if [ -f "$_steps_record" ]; then
        sort -t$'\t' -k2,2n "$_steps_record" | while IFS=$'\t' read -r name started took result; do
            printf '  %6d %6d  %s%s\n' "$started" "$took" "$name" "$([ "$result" -ne 0 ] && echo "  (FAILED)")"
        done
    fi
    printf '  %6s %6d  whole run (%dm %02ds)%s\n' "" "$total" $((total / 60)) $((total % 60)) \
        "$([ "$status" -ne 0 ] && echo ', stopped by a failing step')"
    return "$status"
}
trap print_step_times EXIT
