#!/usr/bin/env bash
# A newcomer's first game as the README tells it, in a real X window under Xvfb with a small
# window manager, from a fresh start without a settings file: the main window opens
# maximised, and after Space, Space and Enter the first picture is whole and centred in the
# picture area; it is fitted again, whole and centred, when the window is restored and
# maximised again. A right click on the whole picture opens the picture's menu and leaves the
# picture as it is. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_xvfb 1280x800
start_window_manager

# Sets X, Y, WIDTH and HEIGHT to where a window's client area is on the screen, inside the
# window manager's frame (xdotool counts the frame twice).
client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# A copy of the program in a folder of its own: its settings file, none yet, lies beside it.
mkdir -p "$work/copy" "$work/home"
cp "$program" "$work/copy/quiblet"
(cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="" exec "$work/copy/quiblet") \
    >"$work/out.log" 2>&1 &
game_pid=$!

settings=$(wait_window "Einstellungen ") || fail "no settings window"
sleep 1
client_geometry "$settings"
xdotool mousemove $((X + 152 + 40)) $((Y + 472 + 12)) click 1
dialog=$(wait_dialog 50) || fail "no folder dialog after OK"
sleep 0.5
key "$dialog" Return
gone_window "Einstellungen " || fail "settings window still open after the folder dialog"
main=$(wait_window "Quiblet") || fail "no main window"
sleep 1

# The window fills the screen but for the window manager's frame and title bar.
client_geometry "$main"
[ "$WIDTH" -ge 1260 ] && [ "$HEIGHT" -ge 740 ] || fail "not maximised: ${WIDTH}x$HEIGHT"

# With the tips on, the first Space empties the menu bar and shows the hint; the second
# brings up the first picture; Enter shows it whole.
key "$main" space
key "$main" space
key "$main" Return
sleep 0.5

# The picture's extent in the window: the trimmed middle row and middle column (the fields
# and buttons at the top left and top stay out of both).
extent() {
    local shot=$shots/$1.png
    client_geometry "$main"
    shoot "$1"
    local row column
    # A black border makes black the colour that -trim takes away; it adds 1 to each offset.
    row=$(convert "$shot" -crop "${WIDTH}x9+$X+$((Y + HEIGHT / 2))" +repage \
        -bordercolor black -border 1 -fuzz 2% -trim -format '%w %X' info:)
    column=$(convert "$shot" -crop "9x${HEIGHT}+$((X + WIDTH / 2))+$Y" +repage \
        -bordercolor black -border 1 -fuzz 2% -trim -format '%h %Y' info:)
    read -r pic_width pic_left <<<"${row//+/}"
    read -r pic_height pic_top <<<"${column//+/}"
    pic_left=$((pic_left - 1))
    pic_top=$((pic_top - 1))
}

# Whole and centred: inside the window, touching its bottom or both sides, with equal
# margins left and right, and equal margins above (below the menu bar) and below.
expect_whole_and_centred() {
    extent "$1"
    local right=$((WIDTH - pic_left - pic_width)) bottom=$((HEIGHT - pic_top - pic_height))
    echo "$1: window ${WIDTH}x$HEIGHT, picture ${pic_width}x$pic_height at $pic_left,$pic_top"
    [ "$pic_left" -ge 0 ] && [ "$right" -ge 0 ] && [ "$bottom" -ge 0 ] ||
        fail "$1: the picture reaches beyond the window"
    [ $((pic_left - right)) -le 1 ] && [ $((right - pic_left)) -le 1 ] ||
        fail "$1: not centred across (left $pic_left, right $right)"
    if [ "$bottom" -gt 1 ]; then
        # Fitted by the width: the margins above (under the menu bar) and below are equal
        # within the menu bar's strip.
        [ "$pic_left" -le 1 ] || fail "$1: fitted neither by the width nor by the height"
        [ $((pic_top - bottom)) -le 40 ] && [ $((bottom - pic_top)) -le 1 ] ||
            fail "$1: not centred from top to bottom (top $pic_top, bottom $bottom)"
    fi
    [ "$pic_top" -le 40 ] || [ "$bottom" -gt 1 ] || fail "$1: a strip above the picture"
}

expect_whole_and_centred 1-maximised
# Restored to its designed size, then maximised again: fitted again each time.
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
sleep 1
client_geometry "$main"
[ "$WIDTH" -lt 1000 ] || fail "not restored: ${WIDTH}x$HEIGHT"
expect_whole_and_centred 2-restored
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
sleep 1
expect_whole_and_centred 3-maximised-again

# A right click on the whole picture opens its menu ("Bild Beschriften") and does nothing
# else: after Esc the same picture shows, whole.
client_geometry "$main"
before=$(import -window "$main" -crop "$((WIDTH - 200))x$((HEIGHT - 100))+100+80" rgb:- | md5sum)
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 0.7
shoot 4-menu
# The menu's entry is a plain field at the pointer: most of its pixels share one colour.
menu_share=$(convert "$shots/4-menu.png" -crop "120x16+$((X + WIDTH / 2 + 3))+$((Y + HEIGHT / 2 + 3))" \
    +repage -format %c histogram:info:- | sort -rn | sed -n '1s/^ *\([0-9]*\):.*/\1/p')
xdotool key Escape
sleep 0.7
after=$(import -window "$main" -crop "$((WIDTH - 200))x$((HEIGHT - 100))+100+80" rgb:- | md5sum)
[ "$before" = "$after" ] || { shoot 5-after-right-click; fail "the right click changed the picture"; }
[ "$menu_share" -gt $((120 * 16 / 2)) ] || fail "no menu at the pointer"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e newcomer: passed"
