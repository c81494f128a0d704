#!/usr/bin/env bash
# The standings for the room in a real X window under Xvfb: two pictures awarded to groups
# A and B, then F3 shows the board over the picture, and each of Esc, Space, F3 and a click
# hides it again with the game exactly where it was (the screen as before, pixel for pixel).
# Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder) for a person to look at.
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_xvfb 1280x1024

# The width of the box around the pixels of one colour in a screenshot.
colour_width() {
    convert "$shots/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -trim -format '%w' info:
}
# Pixels that differ between two screenshots.
differing() {
    compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true
}

pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 400x300 gradient:'#ff8000-#0080ff' "$pictures/bild1.bmp"
convert -size 400x300 gradient:'#80ff00-#8000ff' "$pictures/bild2.bmp"
# The settings file beside the program: the folder chosen, no picture shown yet, fitted to
# the window; the game asks for nothing at start. Two groups play, A and B.
SDL_AUDIODRIVER=dummy start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 0 Arial 12 0 16777215
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1280 1024
sleep 0.5

# The start tip's Space, then the first picture, shown whole and given to A with 16 points;
# the second picture after one more piece, given to B with 15.
key "$main" space
key "$main" space
key "$main" Return
key "$main" a
key "$main" space
key "$main" space
key "$main" Return
key "$main" b
sleep 0.5
shoot 1-game

board_colour='#0a0a28'
leader_bar='#ffc800'
other_bar='#5a96ff'
for hide in Escape space F3 click; do
    key "$main" F3
    shoot "2-board-$hide"
    board=$(count_colour "2-board-$hide" "$board_colour")
    # The board covers the window's client area, most of the screen.
    awk -v n="$board" 'BEGIN { exit !(n > 800000) }' || fail "F3 shows no board ($board pixels of its colour)"
    leader=$(colour_width "2-board-$hide" "$leader_bar")
    other=$(colour_width "2-board-$hide" "$other_bar")
    # A leads with 16, B follows with 15: the bars stand in that proportion.
    [ $((leader * 15 - other * 16)) -le 32 ] && [ $((other * 16 - leader * 15)) -le 32 ] ||
        fail "bars of $leader and $other pixels for 16 and 15 points"
    if [ "$hide" = click ]; then
        eval "$(xdotool getwindowgeometry --shell "$main")"
        xdotool mousemove $((X + 600)) $((Y + 500)) click 1
        sleep 0.5
    else
        key "$main" "$hide"
    fi
    shoot "3-after-$hide"
    changed=$(differing 1-game "3-after-$hide")
    [ "$changed" = 0 ] || fail "after hiding with $hide, $changed pixels differ from the game before"
done

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
