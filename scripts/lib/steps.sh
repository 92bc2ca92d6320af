# Times the steps of a long script and prints them when it ends, whether it
# passed or stopped at a failing step.
# Usage: step NAME COMMAND... ; the table is printed on exit.
_step_names=()
_step_seconds=()
_step_started=$SECONDS

step() {
    local name=$1
    shift
    local started=$SECONDS
    echo "== $name" >&2
    "$@"
    _step_names+=("$name")
    _step_seconds+=($((SECONDS - started)))
}

print_step_times() {
    local status=$?
    local i total=$((SECONDS - _step_started))
    echo
    echo "Time of each step (seconds):"
    for i in "${!_step_names[@]}"; do
        printf '  %5d  %s\n' "${_step_seconds[$i]}" "${_step_names[$i]}"
    done
    printf '  %5d  whole run (%dm %02ds)%s\n' "$total" $((total / 60)) $((total % 60)) \
        "$([ "$status" -ne 0 ] && echo ', stopped by a failing step')"
    return "$status"
}
trap print_step_times EXIT
