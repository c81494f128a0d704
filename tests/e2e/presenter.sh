#!/usr/bin/env bash
# The quiz master's own window in a real X window under Xvfb: F2 opens it beside the main
# window; the room's window keeps the picture covered while the quiz master's shows it
# whole; the full view, an award, its undo and the next award are given from it, and F2
# closes it. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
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

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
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

gone_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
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
cp "$program" "$work/quiblet.exe"
printf '%s\r\n' "$pictures/zz__________zz________zz.jpg" 0 0 0 0 1 Arial 12 0 16777215 \
    >"$work/quiblet.ini"
cd "$work"
HOME=$work "$work/quiblet.exe" >"$work/out.log" 2>&1 &
game_pid=$!

settings=$(wait_window "Einstellungen ") || fail "no settings window"
key "$settings" Escape
main=$(wait_window "Quiblet") || fail "no main window"
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 760 600
sleep 0.3
# The start tip's Space, then the first picture.
key "$main" space
key "$main" space

key "$main" F2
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

# The game is run from the presenter window: full view, award, undo, award again.
key "$presenter" Return
key "$presenter" a
key "$presenter" ctrl+z
key "$presenter" b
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
