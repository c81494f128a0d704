#!/usr/bin/env bash
# The quiz master's own window in a real X window under Xvfb: F2 opens it beside the main
# window; the room's window keeps the picture covered while the quiz master's shows it
# whole; the full view, an award, its undo and the next award are given from it, and F2
# closes it. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_xvfb 1600x900
start_openbox

# Distinct colours and the share of black in a part of a screenshot ("WxH+X+Y").
colours_in() { convert "$shots/$1.png" -crop "$2" +repage -format %k info:; }
black_in() {
    convert "$shots/$1.png" -crop "$2" +repage -fill white +opaque black -fill black -opaque black \
        -negate -format '%[fx:mean*w*h]' info:
}

# A picture of many colours with a caption beside it; with interference level 0 the covers
# are plain black.
pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 400x300 gradient:'#ff8000'-'#0040ff' -swirl 120 "$pictures/bild1.bmp"
cp "$pictures/bild1.bmp" "$pictures/bild2.bmp"
printf 'Der Eiffelturm\r\n' >"$pictures/bild1.jp0"
start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 1 Arial 12 0 16777215
# The game's window opens maximised; restored, it can be placed.
wmctrl -ir "$main" -b remove,maximized_vert,maximized_horz
sleep 0.3
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 760 600
sleep 0.3
# The start tip's Space, then the first picture.
key "$main" space
key "$main" space

# With one screen F2 asks first, "Nein" by default: Enter leaves the room's view alone.
quiblet_windows() { xdotool search --onlyvisible --name "^Quiblet\$" 2>/dev/null | wc -l; }
ask_f2() {
    key "$main" F2
    for _ in $(seq 50); do [ "$(quiblet_windows)" -eq 2 ] && return 0; sleep 0.1; done
    fail "F2 on one screen asks nothing"
}
ask_f2
shoot 0-question
xdotool key Return
sleep 0.5
[ "$(quiblet_windows)" -eq 1 ] || fail "the question stays open"
! wait_window "Quiblet – Moderation" 5 >/dev/null || fail "No opens the presenter window"
# "Ja": one step back from the default button.
ask_f2
xdotool key shift+Tab space
presenter=$(wait_window "Quiblet – Moderation") || fail "F2 opens no presenter window"
xdotool windowmove --sync "$presenter" 770 0 windowsize --sync "$presenter" 820 700
sleep 0.5
shoot 1-covered-and-whole
# The room's picture lies under black covers but for one sector; the quiz master's shows
# the whole picture in its left part, with no black inside it.
main_black=$(black_in 1-covered-and-whole 250x300+460+200)
[ "$main_black" -gt 37500 ] || fail "the main window is not covered ($main_black black pixels)"
whole=300x200+880+200
[ "$(colours_in 1-covered-and-whole $whole)" -gt 200 ] || fail "no whole picture in the presenter window"
[ "$(black_in 1-covered-and-whole $whole)" -lt 100 ] || fail "the presenter window shows covers"

# A message raised from the quiz master's window leaves it on top and active when it closes:
# the room's window is not raised over it, and the window shows as before.
region=$(xwininfo -id "$presenter" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {printf "%dx%d+%d+%d", w, h, x, y}')
shoot 1-before-message
key "$presenter" a
for _ in $(seq 50); do [ "$(quiblet_windows)" -eq 2 ] && break; sleep 0.1; done
[ "$(quiblet_windows)" -eq 2 ] || fail "a letter before the full view shows no message"
xdotool key Return
sleep 0.5
shoot 1-after-message
[ "$(xdotool getactivewindow)" = "$presenter" ] || fail "the quiz master's window is not active"
convert "$shots/1-before-message.png" -crop "$region" +repage "$work/before.png"
convert "$shots/1-after-message.png" -crop "$region" +repage "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "the quiz master's window shows otherwise after the message: $changed pixels"

# The game is run from the presenter window: full view, award, undo, award again.
key "$presenter" Return
key "$presenter" a
key "$presenter" ctrl+z
key "$presenter" b
[ "$(xdotool getactivewindow)" = "$presenter" ] || fail "an award activates another window"
shoot 2-awarded-from-the-presenter
[ "$(black_in 2-awarded-from-the-presenter 250x300+460+200)" -lt 100 ] ||
    fail "the full view from the presenter window did not reach the main window"
key "$presenter" space
shoot 3-next-picture

key "$presenter" F2
gone_window "Quiblet – Moderation" || fail "F2 leaves the presenter window open"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
