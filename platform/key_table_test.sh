#!/usr/bin/env bash
# Which letter every key of the main block chooses in the running program, with no modifier,
# with Shift and with AltGr, on a real display server with the real keymaps hu, us, de, fr:
#   key_table_test.sh <probe> x11       Xvfb with the openbox window manager
#   key_table_test.sh <probe> wayland   weston's headless compositor with XWayland, with both
#                                       WAYLAND_DISPLAY and DISPLAY set, as in the Wayland
#                                       session of a desktop
# <probe> is the program with its key report (KELMORA_PROBE=keys). The keys go to the game
# window as key events of the X server, by keycode (xdotool). Every server is private to
# this run (its own runtime folder, a free display number, a socket of its own) and is ended
# on exit; every wait is bounded.
set -euo pipefail
probe=$(realpath "$1")
session=$2

source "$(dirname "$0")/../testing/private_session.sh"

for tool in xdotool setxkbmap; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
case "$session" in
    x11) ;;
    wayland)
        command -v weston >/dev/null || fail "weston is not installed"
        command -v Xwayland >/dev/null || fail "Xwayland is not installed"
        # Without Qt's Wayland platform the program could not choose Wayland at all.
        compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
            fail "Qt's Wayland platform (qt6-wayland) is not installed"
        ;;
    *) fail "unknown session $session" ;;
esac

export HOME=$scratch
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
export SDL_AUDIODRIVER=dummy

program_args=()
program_display=""
if [ "$session" = x11 ]; then
    start_xvfb xvfb
    export DISPLAY=$started
    wait_for 20 xdotool getdisplaygeometry || fail "Xvfb did not start on $DISPLAY"
    # The program is told its display with -display while DISPLAY names another server, as
    # when a player starts it on a second screen: everything it reads of the keyboard must
    # come from the display it stands on.
    start_xvfb decoy
    decoy=$started
    wait_for 20 env DISPLAY="$decoy" xdotool getdisplaygeometry || fail "Xvfb did not start on $decoy"
    program_args=(-display "$DISPLAY")
    program_display=$decoy
    start_openbox
else
    # Weston makes the X socket folder only when it is there.
    [ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
    socket="kelmora-$$"
    weston --no-config --backend=headless-backend.so --use-pixman --xwayland \
        --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
        --log="$scratch/weston.log" >"$scratch/weston.out" 2>&1 &
    pids+=($!)
    wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston made no socket: $(tail -5 "$scratch/weston.log")"
    wait_for 20 grep -q 'xserver listening on display' "$scratch/weston.log" ||
        fail "weston started no X server: $(tail -5 "$scratch/weston.log")"
    export WAYLAND_DISPLAY=$socket
    export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$scratch/weston.log" | tail -1)
    # XWayland starts with the first X program.
    wait_for 30 xdotool getdisplaygeometry || fail "XWayland did not start on $DISPLAY"
fi

setxkbmap -layout hu >/dev/null 2>&1
mkdir "$scratch/work"
(cd "$scratch/work" && DISPLAY=${program_display:-$DISPLAY} KELMORA_PROBE=keys exec "$probe" "${program_args[@]}" >"$scratch/probe.out" 2>"$scratch/probe.err") &
pids+=($!)
wait_for 30 grep -q '^window ' "$scratch/probe.out" ||
    fail "the game window did not come up: $(tail -5 "$scratch/probe.err")"
window=$(sed -n 's/^window //p' "$scratch/probe.out")
platform=$(sed -n 's/^platform //p' "$scratch/probe.out")
echo "$session session: the program runs on Qt's $platform platform"
[ "$platform" = xcb ] || fail "the program chose $platform, not X11"
grep -qx 'keymap given' "$scratch/probe.out" ||
    fail "the game window was given no keymap of the display: $(grep '^keymap' "$scratch/probe.out")"

# The main block by X keycode, row by row (the key left of 1 first; the key left of Z first
# in the bottom row), and the letter each key chooses on each layout ("." for none),
# whatever modifier is held.
keycodes=(49 10 11 12 13 14 15 16 17 18 19 20 21
    24 25 26 27 28 29 30 31 32 33 34 35
    38 39 40 41 42 43 44 45 46 47 48 51
    94 52 53 54 55 56 57 58 59 60 61)
declare -A letters=(
    [hu]=". . . . . . . . . . Ö Ü Ó  Q W E R T Z U I O P Ő Ú  A S D F G H J K L É Á Ű  Í Y X C V B N M . . ."
    [us]=". . . . . . . . . . Ö Ü Ó  Q W E R T Y U I O P Ő Ú  A S D F G H J K L É Á Ű  Í Z X C V B N M . . ."
    [de]=". . . . . . . . . . . . Ó  Q W E R T Z U I O P Ü Ú  A S D F G H J K L Ö Á Ű  Í Y X C V B N M . . ."
    [fr]=". . É . . . . . . . Ö Ü Ó  A Z E R T Y U I O P Ő Ú  Q S D F G H J K L M Á Ű  Í W X C V B N . . . ."
)

# The reports of the keys of the block since report line $before: "key <keycode> <letter>".
block_keys() {
    grep '^key ' "$scratch/probe.out" | tail -n +$((before + 1)) |
        awk -v list=" ${keycodes[*]} " 'index(list, " " $2 " ")'
}
at_least() { [ "$(block_keys | wc -l)" -ge "$1" ]; }

failed=0
for layout in hu us de fr; do
    setxkbmap -layout "$layout" >/dev/null 2>&1 || fail "setxkbmap -layout $layout"
    # The layout of the moment, read back: the keys below go out after it is in force.
    wait_for 10 sh -c "setxkbmap -query | grep -q 'layout: *$layout\$'" || fail "layout $layout not set"
    read -r -a expected_letters <<<"${letters[$layout]}"
    strokes=()
    expected=""
    for i in "${!keycodes[@]}"; do
        k=${keycodes[$i]}
        strokes+=("$k" "shift+$k" "ISO_Level3_Shift+$k")
        for modifier in none shift altgr; do
            expected+="$k $modifier ${expected_letters[$i]}"$'\n'
        done
    done
    before=$(grep -c '^key ' "$scratch/probe.out" || true)
    xdotool key --window "$window" --delay 0 "${strokes[@]}" 2>>"$scratch/xdotool.log"
    # The modifier keys are reported too: the block's keys are counted.
    wait_for 20 at_least "${#strokes[@]}" ||
        fail "$layout: the game window saw $(block_keys | wc -l) of ${#strokes[@]} keys"
    got=$(block_keys | awk '{ n[$2]++; print $2, (n[$2] == 1 ? "none" : n[$2] == 2 ? "shift" : "altgr"), $3 }')
    if diff <(printf '%s' "$expected") <(printf '%s\n' "$got") >"$scratch/diff"; then
        echo "PASS $layout: ${#keycodes[@]} keys, each with no modifier, Shift and AltGr"
    else
        echo "FAIL $layout: keycode, modifier, letter (expected <, chosen >):"
        grep '^[<>]' "$scratch/diff"
        failed=1
    fi
done
# Letters the layout lacks, typed the way on-screen keyboards and auto-type tools type them:
# each bound to a spare keycode for one press, the binding undone straight after. X key
# events carry no symbol, only the keycode, and the binding is often gone before a program
# that reads the whole keymap again has it, or the next letter is bound in its place. No
# press may choose another letter. A press of the keyboard (XTEST) chooses its letter when
# the program read the binding before it was undone, which depends on how busy the machine
# is: how many did is said. A key event sent to the window by a program
# carries no time, so which binding it came with is not known: it chooses no letter.
# On a server with no other load nearly every press is read in time (88 to 90 of 90): at
# least four in five must choose their letter, so that lost presses show.
setxkbmap -layout us >/dev/null 2>&1 || fail "setxkbmap -layout us"
wait_for 10 sh -c "setxkbmap -query | grep -q 'layout: *us\$'" || fail "layout us not set"
typed=(á é í ó ö ő ú ü ű Á É Í Ó Ö Ő Ú Ü Ű)
upper=(Á É Í Ó Ö Ő Ú Ü Ű Á É Í Ó Ö Ő Ú Ü Ű)
rounds=5
presses=$((rounds * ${#typed[@]}))
before=$(grep -c '^key ' "$scratch/probe.out" || true)
if [ "$session" = x11 ]; then
    # As a player's tool types: XTEST events to the focused window.
    xdotool windowactivate --sync "$window" 2>>"$scratch/xdotool.log" || true
    to_window=()
    sent=""
else
    # XWayland without a seat has no keyboard focus: the events go to the window itself.
    to_window=(--window "$window")
    sent=" and sent to the window"
fi
for ((round = 0; round < rounds; round++)); do
    xdotool type "${to_window[@]}" "$(printf '%s' "${typed[@]}")" 2>>"$scratch/xdotool.log"
done
spare_keys() { grep '^key ' "$scratch/probe.out" | tail -n +$((before + 1)) | awk '$2 < 9 || $2 > 96'; }
all_arrived() { [ "$(spare_keys | wc -l)" -ge "$presses" ]; }
wait_for 20 all_arrived || fail "the game window saw $(spare_keys | wc -l) of $presses typed keys"
# The letter each press typed, in order, against the letter it chose.
chosen=$(spare_keys | awk '{ print $3 }')
expected=$(for ((round = 0; round < rounds; round++)); do printf '%s\n' "${upper[@]}"; done)
with_letter=$(paste -d ' ' <(printf '%s\n' "$expected") <(printf '%s\n' "$chosen") | awk '$1 == $2' | wc -l)
other=$(paste -d ' ' <(printf '%s\n' "$expected") <(printf '%s\n' "$chosen") | awk '$2 != "." && $1 != $2' | wc -l)
if [ "$other" -eq 0 ] && { [ $((with_letter * 5)) -ge $((presses * 4)) ] || [ -n "$sent" ]; }; then
    echo "PASS letters typed through spare keycodes$sent: $with_letter of $presses chose their letter, none another"
else
    echo "FAIL letters typed through spare keycodes: $with_letter of $presses chose their letter (at least 80 % must), $other another letter (Qt typed the letter for $(spare_keys | awk '$4 != "."' | wc -l))"
    failed=1
fi
exit "$failed"
