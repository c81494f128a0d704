#!/usr/bin/env bash
# The standings for the room in a real X window under Xvfb: two pictures awarded to groups
# A and B, then F3 shows the board over the picture, and each of Esc, Space, F3 and a click
# hides it again with the game exactly where it was (the screen as before, pixel for pixel).
# Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder) for a person to look at.
set -euo pipefail

program=$(readlink -f "$1")
shots=${QUIBLET_E2E_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
work=$(mktemp -d)

cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
    echo "FAILED: $*" >&2
    kill -0 "$game_pid" 2>/dev/null || echo "the game is no longer running" >&2
    sed 's/^/game: /' "$work/out.log" >&2 || true
    import -window root "$shots/failure.png" 2>/dev/null || true
    exit 1
}

wait_window() {
    local title=$1 id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}

shoot() { import -window root "$shots/$1.png"; }

key() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers "${@:2}"
    sleep 0.5
}

# Pixels of one colour in a screenshot, and the width of the box around them.
count_colour() {
    convert "$shots/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info:
}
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
cp "$program" "$work/quiblet.exe"
printf '%s\r\n' "$pictures/zz__________zz________zz.jpg" 0 0 0 0 0 Arial 12 0 16777215 \
    >"$work/quiblet.ini"
cd "$work"
HOME=$work SDL_AUDIODRIVER=dummy "$work/quiblet.exe" >"$work/out.log" 2>&1 &
game_pid=$!

settings=$(wait_window "Einstellungen ") || fail "no settings window"
key "$settings" Escape
main=$(wait_window "Quiblet") || fail "no main window"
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
