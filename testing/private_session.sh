# Sourced by the tests that run the program on display servers of their own: a scratch
# folder with a private runtime folder, the servers started in it ended on exit, bounded
# waits, and a private Xvfb on a free display number.
#   fail <message>            says FAIL and ends the test
#   wait_for <s> <command...> true once the command succeeds, false after <s> seconds
#   start_xvfb <name>         a private Xvfb; its display (":N") in $started
#   start_openbox             the openbox window manager on $DISPLAY, once it manages it
# Every process started goes into $pids and is ended on exit, with the scratch folder.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime

# It asks every 20 ms: the servers and the program answer within a few tens of milliseconds,
# and each test waits for many answers in a row.
wait_for() {
    local tries=$(($1 * 50))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.02
    done
}

start_xvfb() {
    command -v Xvfb >/dev/null || fail "Xvfb is not installed"
    exec 3>"$scratch/$1.display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp >"$scratch/$1.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    wait_for 20 grep -q '[0-9]' "$scratch/$1.display" ||
        fail "Xvfb ($1) gave no display number: $(tail -3 "$scratch/$1.log")"
    started=":$(tr -dc 0-9 <"$scratch/$1.display")"
}

start_openbox() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    command -v xprop >/dev/null || fail "xprop (x11-utils) is not installed"
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    pids+=($!)
    # The window manager names itself on the root window once it manages the display.
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not take the display $DISPLAY: $(tail -3 "$scratch/openbox.log")"
}
