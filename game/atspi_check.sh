#!/bin/sh
# Runs the game as a blind player's desktop does: a private X server (Xvfb), a private session
# D-Bus with the accessibility bus on it, the game with Qt's accessibility on, and
# atspi_check.py reading and playing it through AT-SPI. Everything started here is stopped
# on exit; every wait is bounded.
#   atspi_check.sh <kelmora program> <atspi_check.py>
set -u
program=$(readlink -f "$1")
reader=$(readlink -f "$2")
for tool in Xvfb dbus-launch /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=""
bus_pid=""
game_pid=""
launcher_pid=""
cleanup() {
    # The launcher's own children: the accessibility bus and its registry.
    [ -n "$launcher_pid" ] && pkill -P "$launcher_pid" 2>/dev/null
    for pid in $game_pid $launcher_pid $xvfb_pid $bus_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# A display number no other server holds; Xvfb says which one it took.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
tries=0
while [ ! -s "$scratch/display" ]; do
    tries=$((tries + 1))
    [ $tries -gt 50 ] && { echo "FAIL: Xvfb did not start"; cat "$scratch/xvfb.log"; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$scratch/display")"

# The session bus, and the accessibility bus launched on it at once.
eval "$(dbus-launch --sh-syntax)" || { echo "FAIL: no session D-Bus"; exit 1; }
bus_pid=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
launcher_pid=$!
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -gt 50 ] && { echo "FAIL: the accessibility bus did not start"; cat "$scratch/atspi.log"; exit 1; }
    sleep 0.1
done

# The game works in the scratch folder: whatever it writes goes with it.
cd "$scratch/data" || exit 1
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    SDL_AUDIODRIVER=dummy "$program" >"$scratch/game.log" 2>&1 &
game_pid=$!

# The reader gives up by itself after 38 s; a D-Bus call that never answers is cut off here.
timeout 40 /usr/bin/python3 "$reader"
result=$?
[ $result -eq 124 ] && echo "FAIL: the reader did not finish within 40 s (a call on the bus hung)"
if [ $result -ne 0 ]; then
    echo "--- game output"
    cat "$scratch/game.log"
fi
exit $result
