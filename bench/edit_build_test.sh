#!/usr/bin/env bash
# Edit, build, test: how long a developer waits after a one-line change to a header.
#
#   bash bench/edit_build_test.sh [header] [runs] [build folder]
#
# header: a file of the source tree (default platform/key_codes.h); runs: how many times
# (default 3); build folder: a configured build (default build/, the dev preset).
#
# Each run brings the build up to date, adds one declaration to the header (a new one every
# run, so that ccache cannot answer from an earlier run), and then measures
#   build  the incremental build (ninja, every core of the machine), and
#   test   the ctest tests that run a program this build made anew (ctest -j of the cores),
# and prints the seconds of both, on the clock and of processor time (user and system, of
# every process they started), with the load averages before the run. On a machine that
# others share, the processor time varies less than the clock. The header gets its
# own text back afterwards and the build is brought up to date again (not measured).
# A benchmark: its figures depend on the machine and on what else runs on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
header=${1:-platform/key_codes.h}
runs=${2:-3}
build=${3:-$root/build}
jobs=$(nproc)

[ -f "$root/$header" ] || { echo "edit_build_test: no header $root/$header" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "edit_build_test: needs /usr/bin/time (Debian's package time)" >&2; exit 2; }
[ -f "$build/build.ninja" ] || { echo "edit_build_test: $build is not a configured Ninja build" >&2; exit 2; }

saved=$(mktemp)
stamp=$(mktemp)
selected=$(mktemp)
cpu=$(mktemp)
cp "$root/$header" "$saved"
restore() {
    # The text comes back with a new time, so that the next build makes the objects again.
    cat "$saved" >"$root/$header"
    rm -f "$saved" "$stamp" "$selected" "$cpu"
    ninja -C "$build" >/dev/null || echo "edit_build_test: the build after putting $header back failed" >&2
}
trap restore EXIT

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
# cpu_seconds COMMAND...: runs the command, adds its processor seconds to $cpu.
cpu_seconds() { /usr/bin/time -f '%U %S' -a -o "$cpu" "$@"; }
cpu_sum() { awk '{ t += $1 + $2 } END { printf "%.1f", t }' "$cpu"; }

ninja -C "$build" >/dev/null
for run in $(seq 1 "$runs"); do
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    cat "$saved" >"$root/$header"
    printf '\ninline constexpr int kelmora_edit_build_test_%s_%s = %s;\n' \
        "$(date +%s)" "$run" "$run" >>"$root/$header"
    compiles=$(ninja -C "$build" -n | grep -c '] Building' || true)
    touch "$stamp"
    sleep 1  # programs made in this second are newer than the stamp, whatever the file system's clock grain

    : >"$cpu"
    start=$(now)
    cpu_seconds ninja -C "$build" -j"$jobs" >/dev/null
    built=$(now)
    build_cpu=$(cpu_sum)
    : >"$cpu"

    # The tests whose command names a program newer than the stamp.
    ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, os, sys
stamp = os.path.getmtime(sys.argv[1])
names = []
for test in json.load(sys.stdin)["tests"]:
    for word in test.get("command", []):
        if os.path.isfile(word) and os.access(word, os.X_OK) and os.path.getmtime(word) > stamp:
            names.append(test["name"])
            break
print("\n".join(names))' "$stamp" >"$selected"
    count=$(grep -c . "$selected" || true)
    status=passed
    if ((count)); then
        regex="^($(paste -sd'|' "$selected"))\$"
        cpu_seconds ctest --test-dir "$build" -j"$jobs" -R "$regex" --output-on-failure >"$build/edit_build_test.log" 2>&1 ||
            status="FAILED (see $build/edit_build_test.log)"
    fi
    tested=$(now)
    linked=$(find "$build" -type f -perm -u+x -newer "$stamp" -not -path '*/CMakeFiles/*' | wc -l)
    printf '%s run %d (load %s): %d objects, %d programs: build %s s (cpu %s s); %d tests %s: %s s (cpu %s s); together %s s\n' \
        "$header" "$run" "$load" "$compiles" "$linked" "$(seconds "$start" "$built")" "$build_cpu" "$count" \
        "$status" "$(seconds "$built" "$tested")" "$(cpu_sum)" "$(seconds "$start" "$tested")"
    [ "$status" = passed ] || exit 1
done
