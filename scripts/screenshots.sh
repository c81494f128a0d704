#!/usr/bin/env bash
# Makes the README's screenshots from the demo pictures: the real program under Xvfb, a game
# of four groups in progress and the settings window. Run after a build:
#   scripts/screenshots.sh [build folder]
# The pictures go to docs/screenshots/ (look at them before committing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
program=$(readlink -f "${1:-build}/quiblet")
out=$root/docs/screenshots
# The end-to-end start-up; its screenshot folder is the README's, not a temporary one.
shots=$out
source tests/e2e/lib.sh
key_pause=0.4
start_xvfb 1024x768

# A copy of the program with a settings file of its own: the demo folder, pictures in
# sequence, tips off, so every run shows the same pictures.
cp "$program" "$work/quiblet"
printf '%s\r\n' "$root/demo/zz__________zz________zz.jpg" 0 0 0 5 1 Arial 24 255 16777215 \
    "Keine Tipps" \
    >"$work/quiblet.ini"
(cd "$work" && HOME="$work" exec ./quiblet) >"$work/out.log" 2>&1 &
game_pid=$!

settings=$(wait_window "Einstellungen ")
eval "$(xdotool getwindowgeometry --shell "$settings")"
# Four groups: the group count's box (120, 256 in the window), two steps up.
xdotool mousemove $((X + 140)) $((Y + 269)) click 1
xdotool key Up Up
sleep 0.5
import -window "$settings" "$out/settings.png"

# "OK", then the folder dialog's own OK on the demo folder.
xdotool mousemove $((X + 152 + 40)) $((Y + 472 + 12)) click 1
sleep 1
xdotool key Return
main=$(wait_window "Quiblet")
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1024 768
sleep 0.5

# Astronaut for group B, Biene for group D after one step, then Bruecke half uncovered.
key "$main" space
key "$main" Return
key "$main" b
key "$main" space
key "$main" space
key "$main" Return
key "$main" d
for _ in 1 2 3 4 5 6 7; do key "$main" space; done
sleep 0.5
import -window "$main" "$out/game.png"
echo "screenshots in $out"
