#!/usr/bin/env bash
# A screen at a scale of 2 (QT_SCALE_FACTOR=2, as a 4K screen at 200 %) in a real X window
# under Xvfb: in full screen the picture is fitted to the screen's device pixels, centred,
# and drawn 1:1, so a picture of one-pixel stripes that fits the screen exactly keeps every
# stripe. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
screen_width=1280
screen_height=1024

start_xvfb ${screen_width}x${screen_height}
start_window_manager

# Red and blue columns one pixel wide, as wide as the screen and wider than it in shape: in
# full screen it fits by the width at a factor of 1 in device pixels (half the window
# pixels, twice the ratio).
pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 2x1 xc:'#ff0000' -fill '#0000ff' -draw 'point 1,0' -write mpr:pair +delete \
    -size 1280x720 tile:mpr:pair "$pictures/streifen.bmp"
QT_SCALE_FACTOR=2 start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 0 Arial 12 0 16777215
sleep 0.5

key "$main" F11
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq $screen_width ] && [ "$HEIGHT" -eq $screen_height ] ||
    fail "F11 gives ${WIDTH}x${HEIGHT}, not the screen"
# The start tip's first Space empties the menu bar, the second loads the picture.
key "$main" space
key "$main" space
shoot 1-covered
# The box of the picture's blue pixels in a shot, as "left top width height". Its blue columns
# (the red fields would join the red ones) are the odd ones.
blue_box() {
    convert "$shots/$1.png" -fill black +opaque '#0000ff' -fill white -opaque '#0000ff' -trim \
        -format '%X %Y %w %h' info: | tr -d '+'
}
# Whether the shot shows the picture whole: its full height.
shows_whole() {
    local left top width height
    read -r left top width height <<<"$(blue_box "$1")"
    [ "$height" -eq 720 ]
}
key "$main" Return
shoot_until 2-full-view shows_whole

# The picture stands centred: 1280 x 720 device pixels, 152 above and below; its blue columns
# run from 1 to 1279.
read -r left top width height <<<"$(blue_box 2-full-view)"
[ "$left" -eq 1 ] && [ "$top" -eq 152 ] && [ "$width" -eq 1279 ] && [ "$height" -eq 720 ] ||
    fail "the picture shows at $left,$top, ${width}x$height, not centred at 1280 x 720"
# Every stripe is there: along a row, red and blue take turns pixel by pixel.
row=$(convert "$shots/2-full-view.png" -crop 200x1+540+512 +repage txt:- | tail -n +2 |
    awk '{ print $3 }' | tr '\n' ' ')
turns=$(echo "$row" | awk '{ n = 0; for (i = 2; i <= NF; i++) if ($i != $(i - 1)) n++; print n }')
colours=$(echo "$row" | tr ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ')
[ "$turns" -eq 199 ] && [ "$colours" = "#0000FF #FF0000 " ] ||
    fail "the stripes are not drawn 1:1 ($turns changes, colours $colours)"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
