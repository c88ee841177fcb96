#!/usr/bin/env bash
# Runs a program on an X display of its own (Xvfb) with the openbox window manager, as on a
# player's desktop, and ends with the program's exit status:
#   with_window_manager.sh <program> [arguments...]
# The display number is chosen free, the servers and their runtime folder are private to
# this run and go with it; every wait is bounded.
set -euo pipefail
source "$(dirname "$0")/private_session.sh"

unset WAYLAND_DISPLAY
start_xvfb xvfb
export DISPLAY=$started
start_openbox

export QT_QPA_PLATFORM=xcb
"$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit "$status"
