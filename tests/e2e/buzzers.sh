#!/usr/bin/env bash
# Buzzers in a real X window under Xvfb: the digit keys 2 and 1 through the X server, B first;
# the screen shows B's letter over the picture in B's colour, a Space waits for the
# judgement, Backspace hands the turn to A, whose letter shows, and Enter's full view takes
# the letter away. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_xvfb 1280x1024

pictures="$work/bilder"
mkdir -p "$pictures"
# Grey pictures: no pixel of them has a group's colour.
convert -size 400x300 gradient:gray20-gray80 "$pictures/bild1.bmp"
convert -size 400x300 gradient:gray70-gray30 "$pictures/bild2.bmp"
# The folder chosen, no picture shown yet, fitted to the window; two groups, A and B.
SDL_AUDIODRIVER=dummy start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 0 Arial 12 0 16777215
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1280 1024
sleep 0.5

colour_a='#E53935'
colour_b='#1E88E5'
# The letter fills two thirds of the picture's height: many thousands of pixels.
shows() { awk -v n="$(count_colour "$1" "$2")" 'BEGIN { exit !(n > 5000) }'; }
none_of() { awk -v n="$(count_colour "$1" "$2")" 'BEGIN { exit !(n == 0) }'; }

# The start tip's Space, then the first picture under its cover.
key "$main" space
key "$main" space
shoot 1-covered
none_of 1-covered "$colour_a" && none_of 1-covered "$colour_b" || fail "a letter before any buzz"

key "$main" 2 1
shoot 2-b-buzzed
shows 2-b-buzzed "$colour_b" || fail "no letter B after its buzz"
none_of 2-b-buzzed "$colour_a" || fail "A's letter although B was first"

key "$main" space
shoot 3-space-waits
changed=$(compare -metric AE "$shots/2-b-buzzed.png" "$shots/3-space-waits.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "Space changed $changed pixels while the buzz awaits judgement"

key "$main" BackSpace
shoot 4-a-has-the-turn
shows 4-a-has-the-turn "$colour_a" || fail "no letter A after B's wrong answer"
none_of 4-a-has-the-turn "$colour_b" || fail "B's letter stays after its wrong answer"

key "$main" Return
shoot 5-full-view
none_of 5-full-view "$colour_a" && none_of 5-full-view "$colour_b" || fail "a letter over the full view"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
