#!/usr/bin/env bash
# Plays the real program in a real X window under Xvfb: splash, settings window, folder
# choice, first picture, uncover steps, full view. Screenshots go to $QUIBLET_E2E_SHOTS
# (default: a temporary folder) for a person to look at.
set -euo pipefail

program=$(readlink -f "$1")
pictures=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x1024

# The game keeps its settings file beside itself: a copy in the work folder leaves no file
# beside the built program that would change later runs.
cp "$program" "$work/quiblet"
cd "$work"
HOME=$work "$work/quiblet" >"$work/out.log" 2>&1 &
game_pid=$!

info=$(wait_window "Info" 50) || fail "no splash"
shoot 1-splash
settings=$(wait_window "Einstellungen " 60) || fail "no settings window after the splash"
wait_window "Quiblet" 5 >/dev/null || fail "main window not shown under the settings window"
gone_window "Info" || fail "splash still shown"
shoot 2-settings

eval "$(xdotool getwindowgeometry --shell "$settings")"
# While the settings wait, the instructions they open can be read and closed with "OK".
xdotool mousemove $((X + 200 + 88)) $((Y + 376 + 12)) click 1
info=$(wait_window "Info" 30) || fail "no instructions from the settings window"
shoot 2b-instructions
eval "$(xdotool getwindowgeometry --shell "$info")"
xdotool mousemove $((X + 456 + 37)) $((Y + HEIGHT - 36 + 8 + 12)) click 1
gone_window "Info" || fail "the instructions do not close while the settings wait"

# "OK" (152, 472, 81 x 25 in the window placed at 50, 50) opens the folder choice.
eval "$(xdotool getwindowgeometry --shell "$settings")"
xdotool mousemove $((X + 152 + 40)) $((Y + 472 + 12)) click 1
sleep 0.3
# The folder dialog is the one visible window with another title.
dialog=$(wait_dialog 50) || fail "no folder dialog"
shoot 3-folder-dialog
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 5 "$pictures/"
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key Return
gone_window "Einstellungen " || fail "settings window still open after the folder choice"

main=$(wait_window "Quiblet") || fail "no main window"
shoot 4-start-tip
# A quiz master maximises the window: pictures are fitted to it and centred on the screen.
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1280 1024
sleep 0.3
# First Space swaps the tips; the second finds nothing covered and loads the first picture.
key "$main" space
key "$main" space
sleep 0.5
shoot 5-first-picture
key "$main" space
key "$main" space
shoot 6-three-steps
# The covers are flat: one colour fills much of the middle of the screen.
covered_share=$(largest_colour_share)
[ "$covered_share" -gt 20000 ] || fail "no covers in the middle ($covered_share pixels of one colour)"
key "$main" Return
sleep 0.3
shoot 7-full-view
# A photo shows many colours (the GIF among the demo pictures at most 256), none of them over
# a large part of the middle.
[ "$(distinct_colours)" -gt 100 ] || fail "the full view shows no picture"
[ "$(largest_colour_share)" -lt 45000 ] || fail "the full view still shows covers"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
