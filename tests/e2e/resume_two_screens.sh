#!/usr/bin/env bash
# A laptop with a projector beside it, in a real X server with two monitors: the game full
# screen on the projector (BEAMER) is killed; the next start asks on the laptop (LAPTOP),
# before anything shows on the projector, and "Ja" puts the game back full screen on the
# projector, which then shows exactly what it showed before the kill, pixel for pixel.
# Needs root for Xorg. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: Xorg with the dummy driver needs root"
    exit 77
fi

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_two_monitors LAPTOP
start_openbox

# A window's client area, "X Y WIDTH HEIGHT".
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
shoot_beamer() { import -window root -crop 1920x1080+1280+0 +repage "$shots/$1.png"; }

pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 800x300 gradient:'#ff8000'-'#0040ff' -swirl 120 "$pictures/bild1.bmp"
convert -size 400x300 gradient:'#00ff80'-'#8000ff' -swirl 90 "$pictures/bild2.bmp"
settings=("$pictures/zz__________zz________zz.jpg" 0 0 0 5 1 Arial 12 0 16777215)
SDL_AUDIODRIVER=dummy start_game "${settings[@]}"

run=before-kill
wmctrl -ir "$main" -b remove,maximized_vert,maximized_horz
sleep 0.3
xdotool windowmove --sync "$main" 1500 100 windowsize --sync "$main" 800 600
sleep 0.3
key "$main" F11
sleep 0.5
[ "$(geometry "$main")" = "1280 0 1920 1080" ] || fail "not full screen on BEAMER: $(geometry "$main")"
key "$main" space space space space
sleep 0.5
shoot_beamer before-kill
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

run=resume
cp "$program" "$work/quiblet.exe"
printf '%s\r\n' "${settings[@]}" >"$work/quiblet.ini"
(cd "$work" && HOME=$work SDL_AUDIODRIVER=dummy exec "$work/quiblet.exe") >"$work/out.log" 2>&1 &
game_pid=$!
question=$(wait_window "Quiblet" 150) || fail "no question after a crash"
sleep 0.5
read -r x y w h <<<"$(geometry "$question")"
[ "$w" -lt 900 ] || fail "the main window came before the question"
[ $((x + w)) -le 1280 ] || fail "the question shows on the projector: $x $y $w $h"
! xdotool search --onlyvisible --name '^Einstellungen $' >/dev/null 2>&1 ||
    fail "the settings window came before the question"
shoot_beamer at-question
key "$question" Return
main=""
for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name '^Quiblet$' 2>/dev/null || true); do
        [ "$(geometry "$id")" = "1280 0 1920 1080" ] && main=$id
    done
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || fail "the game is not back full screen on BEAMER"
sleep 1
shoot_beamer after-resume
differing=$(compare -metric AE "$shots/before-kill.png" "$shots/after-resume.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "after the resume $differing pixels of the projector differ"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
