#!/usr/bin/env bash
# A folder holding one picture of each format the game reads (JPEG, BMP, PNG, WebP, HEIC,
# AVIF, TIFF, GIF), played through in sequence in a real X window under Xvfb: each picture
# shows whole and upright in the full view (red upper left, green upper right, blue below).
# Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_xvfb 1280x1024

pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 200x100 xc:'#ff0000' -fill '#00ff00' -draw 'rectangle 100,0 199,49' \
    -fill '#0000ff' -draw 'rectangle 0,50 199,99' "$work/vorlage.png"
formats=(1.jpg 2.bmp 3.png 4.webp 5.heic 6.avif 7.tif 8.gif)
for name in "${formats[@]}"; do
    case "$name" in
    *.bmp) convert "$work/vorlage.png" -type TrueColor "BMP3:$pictures/$name" ;;
    *.jpg | *.webp | *.heic | *.avif) convert "$work/vorlage.png" -quality 95 "$pictures/$name" ;;
    *) convert "$work/vorlage.png" "$pictures/$name" ;;
    esac
done

# Fitted, in sequence, from the folder's placeholder. A message box about a picture would
# take the keys that follow, and the colours below would not show.
start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 1 Arial 12 0 16777215
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1280 1024
sleep 0.5

# The colour of one screen pixel of a screenshot, as "r g b".
colour_at() {
    convert "$shots/$1.png" -crop "1x1+$2+$3" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# Whether "r g b" is within 40 of the expected values.
near() {
    local r g b
    read -r r g b <<<"$1"
    [ $((r - $2)) -lt 40 ] && [ $(($2 - r)) -lt 40 ] && [ $((g - $3)) -lt 40 ] &&
        [ $(($3 - g)) -lt 40 ] && [ $((b - $4)) -lt 40 ] && [ $(($4 - b)) -lt 40 ]
}

# The start tip's first Space empties the menu bar; every Space after a full view loads the
# next picture, which Enter shows whole.
key "$main" space
passed=0
for name in "${formats[@]}"; do
    key "$main" space
    key "$main" Return
    sleep 0.3
    shot="${name%.*}-${name#*.}"
    shoot "$shot"
    # The picture, fitted to the window and centred on the screen, covers the middle.
    near "$(colour_at "$shot" 440 412)" 255 0 0 || fail "$name: upper left is not red"
    near "$(colour_at "$shot" 840 412)" 0 255 0 || fail "$name: upper right is not green"
    near "$(colour_at "$shot" 640 612)" 0 0 255 || fail "$name: lower half is not blue"
    passed=$((passed + 1))
done

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: $passed pictures shown upright and whole"
