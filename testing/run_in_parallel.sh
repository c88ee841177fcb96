#!/usr/bin/env bash
# run_in_parallel.sh <processes> <QtTest program> [options...]: runs the program's test
# functions, each row of a data table on its own, in that many processes at once, and fails
# when one of them fails or none could be listed. For window tests that spend their time
# waiting (on timers, on a sound device's thread), not on the processor: their waits then
# overlap. The rows are dealt out in turn, so that the rows of one table, which wait alike,
# go to different processes. Each process works in a fresh folder of its own under the
# working folder (a window keeps its score file in the folder it runs in), and its output
# is shown whole, after the others before it.
set -uo pipefail
processes=$1
program=$2
shift 2

# "-datatags" lists "Class function" for a function without rows, "Class function row" for
# each row of one with rows.
listing=$("$program" -datatags 2>list.log) || {
    cat list.log
    echo "run_in_parallel: $program could not list its tests" >&2
    exit 1
}
cases=()
while IFS= read -r line; do
    rest=${line#* }
    function=${rest%% *}
    if [ "$rest" = "$function" ]; then
        cases+=("$function")
    else
        cases+=("$function:${rest#* }")
    fi
done <<<"$listing"
if [ "${#cases[@]}" -eq 0 ] || [ -z "${cases[0]}" ]; then
    echo "run_in_parallel: $program lists no tests" >&2
    exit 1
fi

pids=()
for ((process = 0; process < processes; process++)); do
    share=()
    for ((i = process; i < ${#cases[@]}; i += processes)); do share+=("${cases[i]}"); done
    [ "${#share[@]}" -gt 0 ] || break
    folder=part$((process + 1))
    rm -rf "$folder"
    mkdir "$folder"
    (cd "$folder" && exec "$program" "$@" "${share[@]}") >"$folder.log" 2>&1 &
    pids+=($!)
done

failed=0
for ((process = 0; process < ${#pids[@]}; process++)); do
    status=0
    wait "${pids[process]}" || status=$?
    cat "part$((process + 1)).log"
    if [ "$status" -ne 0 ]; then
        echo "run_in_parallel: part $((process + 1)) of $program failed with status $status" >&2
        failed=1
    fi
done
exit "$failed"
