#!/usr/bin/env bash
# Key to pixels on a 3840 x 2160 screen: plays the real program under Xvfb with the window
# maximised and interference at level 10, sends Space and Enter through the X server and
# reports the time from the key to the main window's last damage event (the drawing that
# reached the screen), beside the handler benchmarks of the same paths at 4K. A digit key's
# buzz shows the group's letter over the picture, and Backspace takes it away.
#
# Usage: bench/key_to_pixels.sh BUILD_DIR [ROUNDS]
# Needs Xvfb, xdotool, ImageMagick and the XCB damage and XTEST headers (scripts/setup.sh).
# Takes a few minutes; not part of the test suite. Screenshots go to $KEY_TO_PIXELS_SHOTS
# (default: a temporary folder).
set -euo pipefail

build=$(readlink -f "$1")
rounds=${2:-3}
here=$(dirname "$(readlink -f "$0")")
shots=${KEY_TO_PIXELS_SHOTS:-}
source "$here/../tests/e2e/lib.sh"

g++ -O2 -std=c++20 -o "$work/probe" "$here/KeyToPixels.cpp" \
    $(pkg-config --cflags --libs xcb xcb-damage xcb-xtest)

# Two photo-like pictures of 24 megapixels, noise over a gradient, JPEG quality 92, 4:2:0.
mkdir "$work/pictures"
for name in Bild1 Bild2; do
    convert -size 6000x4000 gradient:navy-orange -attenuate 0.6 +noise Gaussian \
        -sampling-factor 4:2:0 -quality 92 "$work/pictures/$name.jpg"
done

start_xvfb 3840x2160

# The settings file beside the program: the folder chosen, no picture shown yet, fitted to
# the screen, random uncover order, points shown, level 10, pictures in sequence, no tips.
cp "$build/app/quiblet" "$work/quiblet" 2>/dev/null || cp "$build/quiblet" "$work/quiblet"
printf '%s\r\n' "$work/pictures/zz__________zz________zz.jpg" 0 0 0 10 1 "" 14 0 16777215 \
    "Keine Tipps" >"$work/quiblet.ini"
cd "$work"
HOME=$work "$work/quiblet" >"$work/out.log" 2>&1 &
game_pid=$!

settings=$(wait_window "Einstellungen " 200) || fail "no settings window"
xdotool windowfocus --sync "$settings" 2>/dev/null || true
xdotool key Escape
gone_window "Einstellungen " || true
main=$(wait_window "Quiblet" 200) || fail "no main window"
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 3840 2160
sleep 1
xdotool windowfocus --sync "$main" 2>/dev/null || true

# awk reads to the end: leaving early would kill xmodmap with SIGPIPE and end the script.
space=$(xmodmap -pke 2>/dev/null | awk '$4 == "space" && !found {print $2; found = 1}')
enter=$(xmodmap -pke 2>/dev/null | awk '$4 == "Return" && !found {print $2; found = 1}')
one=$(xmodmap -pke 2>/dev/null | awk '$4 == "1" && !found {print $2; found = 1}')
backspace=$(xmodmap -pke 2>/dev/null | awk '$4 == "BackSpace" && !found {print $2; found = 1}')
space=${space:-65}
enter=${enter:-36}
one=${one:-10}
backspace=${backspace:-22}

press() { "$work/probe" "$main" "$1" 1500; }

# Nothing is covered yet: this Space loads the first picture.
press "$space" >/dev/null || fail "no drawing after the first Space"
import -window root -resize 25% "$shots/first-picture.png" 2>/dev/null || true

echo "key to last damage of the main window, 3840 x 2160, level 10 (ms, damage events)"
for round in $(seq "$rounds"); do
    echo "round $round"
    echo "  Space (one piece, 15 covered):       $(press "$space")"
    echo "  Space (one piece, 14 covered):       $(press "$space")"
    echo "  Enter (full view):                   $(press "$enter")"
    echo "  Space at once after it (a load):     $(press "$space")"
    # The room looks at the whole picture for a moment: the next one is prepared meanwhile.
    press "$space" >/dev/null
    press "$enter" >/dev/null
    sleep 1
    echo "  Space 1 s after the full view:       $(press "$space")"
    # One frame at 60 Hz is 16.7 ms: the buzzing group's letter is to show within it.
    echo "  digit 1 (A buzzes: its letter):      $(press "$one")"
    echo "  Backspace (wrong: the letter goes):  $(press "$backspace")"
done

if [ -x "$build/bench/quiblet_bench" ]; then
    echo
    echo "the same handlers without the screen:"
    "$build/bench/quiblet_bench" --benchmark_min_time=0.5 \
        --benchmark_filter='(Space|Enter|ResetAfterFullView)AtLevel10/2160|MemcpyOfThePicture/2160' |
        grep -E '^BM_'
fi
