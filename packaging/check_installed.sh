#!/usr/bin/env bash
# Checks an installed Kelmora (the package, or `cmake --install` into a prefix):
#   check_installed.sh [prefix]          (default /usr; the program is <prefix>/games/kelmora)
# - the menu entry and the software centre's data pass their validators, and the menu
#   entry's command is the installed program;
# - a player with a fresh home folder starts the program from some other folder, opens the
#   first score table from the "Legjobbak" menu (under Xvfb, driven by xdotool), and the
#   score file and the music appear in ${XDG_DATA_HOME:-~/.local/share}/kelmora and
#   nowhere else; a piece of the player's own is kept byte for byte.
# Needs desktop-file-utils, appstream, xvfb and xdotool. Every wait is bounded.
set -euo pipefail
prefix=${1:-/usr}
program=$prefix/games/kelmora
data=$prefix/share/kelmora
display=${KELMORA_CHECK_DISPLAY:-:99}
failures=0
pass() { printf 'PASS %s\n' "$*"; }
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

desktop=$(ls "$prefix"/share/applications/*kelmora*.desktop)
metainfo=$(ls "$prefix"/share/metainfo/*kelmora*.metainfo.xml)
check "desktop-file-validate $desktop" desktop-file-validate "$desktop"
check "appstreamcli validate --no-net $metainfo" appstreamcli validate --no-net --no-color "$metainfo"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
# A player's PATH on Debian (/etc/profile) holds /usr/games; root's does not.
if [ "$prefix" = /usr ]; then
    check "the menu entry's command \"$exec_line\" is $program" \
        test "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "$exec_line")" = "$program"
fi
check "manual pages installed" test -f "$prefix/share/man/man6/kelmora.6.gz" -a -f "$prefix/share/man/hu/man6/kelmora.6.gz"

scratch=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
home=$scratch/home
elsewhere=$scratch/started-here
mkdir -p "$home" "$elsewhere"
before=$(cd "$data" && find . | sort)
player=$home/.local/share/kelmora

# The player already owns a piece named like a shipped one.
mkdir -p "$player"
printf 'the player own piece' >"$player/csardas.mid"

run_game() { # run_game <platform>: starts the installed program in $elsewhere
    (cd "$elsewhere" && exec env -i PATH="$prefix/games:/usr/bin:/bin" HOME="$home" \
        DISPLAY="$display" QT_QPA_PLATFORM="$1" SDL_AUDIODRIVER=dummy "$program") \
        >"$scratch/game.log" 2>&1 &
    game=$!
}
wait_for() { # wait_for <seconds> <command...>
    local limit=$(($1 * 10))
    shift
    for ((i = 0; i < limit; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    wait_for 20 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $display"
    run_game xcb
    # The start-up window, then Space for "Kezdés", then the first item of "Legjobbak".
    if wait_for 30 xdotool search --onlyvisible --name 'vjegy$' >/dev/null; then
        startup=$(xdotool search --onlyvisible --name 'vjegy$' | head -1)
        xdotool windowfocus "$startup" 2>/dev/null || true
        xdotool key --window "$startup" space
        wait_for 30 xdotool search --onlyvisible --name '^Kelmora 1\.4$' >/dev/null || true
        main=$(xdotool search --onlyvisible --name '^Kelmora 1\.4$' | head -1)
        xdotool windowfocus "$main" 2>/dev/null || true
        xdotool key alt+l
        sleep 0.5
        xdotool key Return
        check "a score table viewed from the menu creates $player/legek.dat" \
            wait_for 30 test -f "$player/legek.dat"
    else
        fail "the start-up window did not appear: $(cat "$scratch/game.log")"
    fi
else
    # Without a display server: the program still settles in the player's folder.
    run_game offscreen
    check "the player's folder gets the shipped music" wait_for 30 test -f "$player/karikazo.mid"
fi
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=

for f in "$data"/*.mid; do
    name=$(basename "$f")
    [ "$name" = csardas.mid ] && continue
    check "$name is in the player's folder" cmp -s "$f" "$player/$name"
done
check "the player's own csardas.mid is kept" test "$(cat "$player/csardas.mid")" = 'the player own piece'
strays=$(find "$home" "$elsewhere" "$data" \( -name legek.dat -o -name '*.mid' \) \
    -not -path "$player/*" -not -path "$data/*.mid" | sort)
check "no score file or music elsewhere${strays:+: $strays}" test -z "$strays"
check "the data folder is unchanged" test "$before" = "$(cd "$data" && find . | sort)"
check "nothing in the folder it was started in" test -z "$(ls -A "$elsewhere")"

echo "installed-program checks: $failures failed"
[ "$failures" -eq 0 ]
