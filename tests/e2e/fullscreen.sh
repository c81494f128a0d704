#!/usr/bin/env bash
# The projector in a real X window under Xvfb: F11 makes the main window fill the screen,
# the picture then loads centred on it, and a clicker's Page Down opens one more piece.
# Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder) for a person to look at.
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
screen_width=1280
screen_height=1024

start_xvfb ${screen_width}x${screen_height}
start_window_manager

# The box around the pixels of one colour in a screenshot, as "left top right bottom".
colour_box() {
    convert "$shots/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -trim \
        -format '%X %Y %w %h' info: | tr -d '+' |
        awk '{ print $1, $2, $1 + $3, $2 + $4 }'
}

# A plain orange picture that fills less than the screen's width at its own size; with
# interference level 0 the covers are black, so the orange part is what is open.
pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 400x300 xc:'#ff8000' "$pictures/orange1.bmp"
cp "$pictures/orange1.bmp" "$pictures/orange2.bmp"
# The settings file beside the program: the folder chosen, no picture shown yet, fitted to
# the window, interference level 0; the game asks for nothing at start.
start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 0 Arial 12 0 16777215
sleep 0.5

key "$main" F11
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq $screen_width ] && [ "$HEIGHT" -eq $screen_height ] ||
    fail "F11 gives ${WIDTH}x${HEIGHT}, not the screen"
# The start tip's first Space empties the menu bar.
key "$main" space
shoot 1-full-screen
# The window is black to the far corner: no desktop shows.
corner=$(convert "$shots/1-full-screen.png" -crop 64x64+$((screen_width - 64))+$((screen_height - 64)) \
    -format '%k %[fx:maxima.r]' info:)
[ "$corner" = "1 0" ] || fail "the window does not reach the bottom right corner ($corner)"
# The second Space loads the first picture.
key "$main" space

# Whether the picture shows the whole width of the screen in that shot.
picture_is_wide() {
    local left top right bottom
    read -r left top right bottom <<<"$(colour_box "$1" '#ff8000')"
    [ $((right - left)) -eq $screen_width ]
}
# Whether the shot shows more open pixels of the picture than LOW and fewer than HIGH, beyond
# BASE: open_between LOW HIGH BASE SHOT.
open_between() {
    local open=$(($(count_colour "$4" '#ff8000') - $3))
    [ "$open" -gt "$1" ] && [ "$open" -lt "$2" ]
}

key "$main" Return
shoot_until 2-full-view picture_is_wide
read -r left top right bottom <<<"$(colour_box 2-full-view '#ff8000')"
# 400 x 300 fitted to the screen's width is 1280 x 960, centred: 32 above and below.
[ $((right - left)) -eq 1280 ] && [ $((bottom - top)) -eq 960 ] ||
    fail "the picture shows at $left,$top-$right,$bottom, not 1280 x 960"
[ "$top" -eq $(((screen_height - 960) / 2)) ] || fail "the picture is not centred: top $top"

# The next Space loads the second picture with one sector open: a sixteenth of its area.
# About a sixteenth of the picture less a sixteenth of the covered oval, some 73000 pixels;
# the sectors differ in size with their place round the border (and interference squares
# hide some pixels), so a sector counts anywhere between half and twice that.
sector=$(((1280 * 960 - 314 * 320 * 240 / 400) / 16))
key "$main" space
shoot_until 3-one-open open_between $((sector / 2)) $((sector * 2)) 0
one=$(count_colour 3-one-open '#ff8000')
key "$main" Next
shoot_until 4-page-down open_between $((sector / 2)) $((sector * 2)) "$one"
two=$(count_colour 4-page-down '#ff8000')
[ "$one" -gt $((sector / 2)) ] && [ "$one" -lt $((sector * 2)) ] ||
    fail "a fresh picture shows $one open pixels, not a sector of about $sector"
[ $((two - one)) -gt $((sector / 2)) ] && [ $((two - one)) -lt $((sector * 2)) ] ||
    fail "Page Down opened $((two - one)) pixels, not one more sector of about $sector"

key "$main" F11
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -lt $screen_width ] || fail "F11 again leaves the window at ${WIDTH}x${HEIGHT}"
shoot 5-back

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
