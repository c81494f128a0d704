#!/usr/bin/env bash
# A laptop with a projector beside it, in a real X server with two monitors. The game's window
# starts on the laptop (LAPTOP), where F2 asks before anything opens, and "Ja" puts the game
# full screen on the projector (BEAMER) and the quiz master's window on the laptop. A round
# is played from the quiz master's window; every message, question and dialog it raises, and
# the caption editor, the settings window and the export dialog opened from the game's own
# window, must open on LAPTOP, while the projector shows nothing but the game: a screenshot
# of BEAMER stays the same pixel for pixel while each of them is open, and the game's window
# is never raised by an action in the quiz master's window. Needs root for Xorg.
# Usage: two_screens.sh PROGRAM [PRIMARY]: the primary monitor is LAPTOP (the default) or
# BEAMER. With the projector primary, a window the game does not place itself opens there, so
# that run shows that the quiz master's windows are placed on the laptop by the game, not by
# the window manager's habit of the primary monitor.
# Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: Xorg with the dummy driver needs root"
    exit 77
fi

program=$(readlink -f "$1")
primary=${2:-LAPTOP}
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_two_monitors "$primary"
start_openbox

laptop=(0 0 1280 800)
beamer=(1280 0 1920 1080)

# A window's place on the screen, "X Y WIDTH HEIGHT" of its client area (xwininfo's: xdotool
# counts a window manager's frame twice), and whether it lies wholly within the area X Y W H.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
within() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    [ "$x" -ge "$2" ] && [ "$y" -ge "$3" ] && [ $((x + w)) -le $(($2 + $4)) ] &&
        [ $((y + h)) -le $(($3 + $5)) ]
}

# Whether the window's middle lies in the middle of the area X Y W H (give or take the half
# of a window manager's title bar, which counts to neither).
centred_within() {
    local x y w h dx dy
    read -r x y w h <<<"$(geometry "$1")"
    dx=$((2 * x + w - 2 * $2 - $4))
    dy=$((2 * y + h - 2 * $3 - $5))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 40 ]
}

# What the room sees: the projector's part of the screen.
shoot_beamer() { import -window root -crop 1920x1080+1280+0 +repage "$shots/$1.png"; }
# Pixels that differ between two such screenshots, below the first $frame_rows rows (the
# title bar of a game window that is not full screen, which shows whether it is active).
frame_rows=0
differing_pixels() {
    local crop=1920x$((1080 - frame_rows))+0+$frame_rows
    convert "$shots/$1.png" -crop "$crop" +repage "$work/first.png"
    convert "$shots/$2.png" -crop "$crop" +repage "$work/second.png"
    { compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1 || true; } |
        awk '{printf "%d", $1}'
}

# The visible windows' ids, and a wait for one that is not in such a list.
visible_windows() { xdotool search --onlyvisible --name "." 2>/dev/null | sort || true; }
wait_new_window() {
    local before=$1 id
    for _ in $(seq 100); do
        id=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
        if [ -n "$id" ] && [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Runs an action (the words after the description) and checks the window it opens: on
# LAPTOP, the game's window not active. Leaves the window's id in $opened; close_opened
# closes it and checks that the projector showed then what it shows after: the action may
# change the game's scene (a group's field), but nothing of the window it opened.
expect_on_laptop() {
    local what=$1 before
    shift
    run=$what
    before=$(visible_windows)
    "$@"
    opened=$(wait_new_window "$before") || fail "$what: no window opened"
    sleep 0.7
    within "$opened" "${laptop[@]}" ||
        fail "$what: \"$(xdotool getwindowname "$opened")\" is not on LAPTOP: $(geometry "$opened")"
    [ "$(xdotool getactivewindow)" != "$main" ] || fail "$what: the game's window is active"
    shoot_beamer "$what-open"
    echo "on LAPTOP: $what (\"$(xdotool getwindowname "$opened")\" at $(geometry "$opened"))"
}
close_opened() {
    xdotool windowactivate --sync "$opened" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
    sleep 0.7
    xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$opened" &&
        fail "$run: the window stays open"
    shoot_beamer "$run-closed"
    local differing
    differing=$(differing_pixels "$run-open" "$run-closed")
    [ "$differing" = 0 ] || fail "$run: the projector showed something else in $differing pixels"
}

pictures="$work/bilder"
mkdir -p "$pictures"
# The first picture is wider than the projector, so full screen shows black bands above and
# below it.
convert -size 800x300 gradient:'#ff8000'-'#0040ff' -swirl 120 "$pictures/bild1.bmp"
convert -size 400x300 gradient:'#00ff80'-'#8000ff' -swirl 90 "$pictures/bild2.bmp"
printf 'Der Eiffelturm\r\n' >"$pictures/bild1.jp0"
# A game of an earlier evening that ended cleanly, kept where the journals of this copy go
# (beside the program, as its settings file), so that the list of kept games has an entry.
python3 - "$work/quiblet-2026-12-10-200000.journal" <<'PY'
import sys, zlib
def record(text):
    return f"{text} {zlib.crc32(text.encode()):08x}\n"
with open(sys.argv[1], "w") as journal:
    journal.write(record("Q1 1 time=2026-12-10T22:15:00 b.round=1 "
                         "b.scores=0,16,0,0,0,0,0,0,0,0 row.0=0,1,2,16,bild1.bmp"))
    journal.write(record("Q1 2 end"))
PY
start_game "$pictures/zz__________zz________zz.jpg" 0 0 0 0 1 Arial 12 0 16777215

# The game's window on the laptop, maximised, as after every start; the first picture under
# its covers.
wmctrl -ir "$main" -b remove,maximized_vert,maximized_horz
sleep 0.3
xdotool windowmove --sync "$main" 100 100 windowsize --sync "$main" 800 600
sleep 0.3
wmctrl -ir "$main" -b add,maximized_vert,maximized_horz
sleep 0.5
within "$main" "${laptop[@]}" || fail "the game's window is not on LAPTOP: $(geometry "$main")"
key "$main" space
key "$main" space

# F2 before F11: the game fills no screen, so the room may look at either. F2 asks on LAPTOP,
# and its default, "Nein", opens nothing; the projector shows nothing all the while.
shoot_beamer before-f2
expect_on_laptop f2-question key "$main" F2
[ "$(xdotool getwindowname "$opened")" = Quiblet ] || fail "F2 opens $(xdotool getwindowname "$opened")"
close_opened Return
[ "$(differing_pixels before-f2 f2-question-closed)" = 0 ] || fail "F2's \"Nein\" changed the projector"
! wait_window "Quiblet – Moderation" 10 >/dev/null || fail "\"Nein\" opens the quiz master's window"

# "Ja" (one step back from the default button): the game goes full screen on BEAMER, the quiz
# master's window opens on LAPTOP, and the projector shows the covered picture, not the answer.
expect_on_laptop f2-question-again key "$main" F2
xdotool key shift+Tab space
presenter=$(wait_window "Quiblet – Moderation") || fail "\"Ja\" opens no quiz master's window"
sleep 1
within "$presenter" "${laptop[@]}" || fail "the quiz master's window is not on LAPTOP: $(geometry "$presenter")"
[ "$(geometry "$main")" = "1280 0 1920 1080" ] || fail "not full screen on BEAMER: $(geometry "$main")"
shoot_beamer after-f2
black_share=$(convert "$shots/after-f2.png" -crop 1920x720+0+180 +repage -fill white +opaque black \
    -fill black -opaque black -negate -format '%[fx:int(100*mean)]' info:)
[ "$black_share" -ge 70 ] || fail "the projector shows the picture uncovered: $black_share % black"
echo "F2 before F11: asked on LAPTOP; the projector shows the covers ($black_share % black)"

# Closed and opened again beside the game that fills BEAMER: no question.
key "$presenter" F2
gone_window "Quiblet – Moderation" || fail "F2 leaves the quiz master's window open"
key "$main" F2
presenter=$(wait_window "Quiblet – Moderation") || fail "F2 opens no quiz master's window"
sleep 0.5
within "$presenter" "${laptop[@]}" || fail "the quiz master's window is not on LAPTOP: $(geometry "$presenter")"
[ "$(xdotool search --onlyvisible --name '^Quiblet$' | wc -l)" -eq 1 ] ||
    fail "F2 beside a game that fills its screen asked a question"
shoot 0-start

# A round from the quiz master's window.
focus_presenter() { xdotool windowactivate --sync "$presenter" 2>/dev/null || true; }
presenter_key() {
    focus_presenter
    xdotool key --clearmodifiers "$@"
}
expect_on_laptop award-too-early presenter_key a
close_opened Return
key "$presenter" space
key "$presenter" Return
key "$presenter" a
# Full screen has no menu bar and no strip where it was: the picture, 1920 x 720 on the
# projector, is centred on it within a pixel.
shoot_beamer full-view
read -r height top <<<"$(convert "$shots/full-view.png" -crop 20x1080+1400+0 +repage -fuzz 3% -trim \
    -format '%h %Y' info:)"
[ "${height}" -ge 719 ] && [ "${height}" -le 721 ] || fail "the picture is $height rows high on BEAMER"
centre_offset=$((2 * ${top#+} + height - 1080))
[ "$centre_offset" -ge -2 ] && [ "$centre_offset" -le 2 ] ||
    fail "the picture is not centred on BEAMER: top row ${top#+}, $height rows"
echo "centred on BEAMER: rows ${top#+} to $((${top#+} + height - 1))"
expect_on_laptop awarded-twice presenter_key b
close_opened Return

# The quiz master's window fills LAPTOP (maximised there), so its buttons and score fields lie
# at these places; a click that misses opens nothing, and the run fails.
[ "$(geometry "$presenter")" = "0 19 1280 781" ] ||
    fail "the quiz master's window does not fill LAPTOP: $(geometry "$presenter")"
click_at() { xdotool mousemove "$1" "$2" click 1; }
expect_on_laptop score-correction click_at 1005 587
close_opened Escape
expect_on_laptop new-game-question click_at 716 777
close_opened Return

# The standings button shows the board on the projector, for the room; F3 in the quiz
# master's window hides it again, and the projector is as before.
shoot_beamer standings-before
click_at 559 777
sleep 0.7
shoot_beamer standings
[ "$(differing_pixels standings-before standings)" -gt 100000 ] || fail "no standings board on BEAMER"
[ "$(xdotool getactivewindow)" != "$main" ] || fail "the standings button activates the game's window"
presenter_key F3
sleep 0.7
shoot_beamer standings-after
[ "$(differing_pixels standings-before standings-after)" = 0 ] || fail "F3 leaves the standings board"

# Its full-screen button switches the game's window on the projector out of full screen and
# back, and leaves the quiz master's window active.
run=full-screen-button
click_at 874 777
sleep 1
[ "$(geometry "$main")" != "1280 0 1920 1080" ] || fail "the full-screen button leaves full screen on"
[ "$(xdotool getactivewindow)" = "$presenter" ] || fail "the full-screen button activates another window: $(xdotool getactivewindow getwindowname) not $presenter"
click_at 874 777
sleep 1
[ "$(geometry "$main")" = "1280 0 1920 1080" ] || fail "not full screen again: $(geometry "$main")"
[ "$(xdotool getactivewindow)" = "$presenter" ] || fail "the full-screen button activates another window: $(xdotool getactivewindow getwindowname) not $presenter"

# The black screen: the projector all black, and the quiz master's window says so in a band
# with a red border over its picture. Space there (with the whole picture shown, the next
# picture) then only brings the same picture back, and the band goes.
shoot_beamer before-black
presenter_key period
sleep 0.5
shoot_beamer black
[ "$(convert "$shots/black.png" -format %k info:)" = 1 ] || fail "\".\" does not blank the projector"
import -window root -crop 1280x800+0+0 +repage "$shots/black-laptop.png"
[ "$(count_colour black-laptop '#ef5350')" -gt 500 ] ||
    fail "the quiz master's window does not say that the projector is black"
presenter_key space
sleep 0.5
shoot_beamer black-ended
[ "$(differing_pixels before-black black-ended)" = 0 ] ||
    fail "Space during the black screen changed the room's picture"
import -window root -crop 1280x800+0+0 +repage "$shots/black-ended-laptop.png"
[ "$(count_colour black-ended-laptop '#ef5350')" = 0 ] || fail "the band stays after the black screen"

# From the game's own window: the caption editor through the picture's menu.
right_click_main() {
    xdotool mousemove 2240 540 click 3
    sleep 0.7
    xdotool key Down Return
}
expect_on_laptop caption-editor right_click_main
# The game places it in the middle of the quiz master's screen; a window manager that opens
# windows on the primary monitor would not, with the projector primary.
centred_within "$opened" "${laptop[@]}" ||
    fail "the caption editor is not in the middle of LAPTOP: $(geometry "$opened")"
close_opened Escape

# Esc leaves full screen and brings the menu bar back; the settings window, the export
# dialog and the list of kept games open on LAPTOP too.
key "$main" Escape
sleep 0.5
read -r main_x main_y _ <<<"$(geometry "$main")"
frame_rows=$main_y
open_export() {
    xdotool mousemove $((main_x + 15)) $((main_y + 10)) click 1
    sleep 0.5
    xdotool key Up Up Up Return
    xdotool mousemove 640 400
}
expect_on_laptop export-dialog open_export
close_opened Escape
# "Datei"'s entries by keys: Down from the top, Up from the bottom.
file_menu() {
    xdotool mousemove $((main_x + 15)) $((main_y + 10)) click 1
    sleep 0.5
    xdotool key "$@" Return
    # Off the menu bar, so that its hover shading does not count as a change.
    xdotool mousemove 640 400
}
expect_on_laptop picture-dialog file_menu Down
close_opened Escape
expect_on_laptop cut-out-window file_menu Up Up Up Up
close_opened Escape
expect_on_laptop kept-games-list file_menu Up Up
[ "$(xdotool getwindowname "$opened")" = "Punkte eines früheren Spiels exportieren" ] ||
    fail "not the list of kept games: $(xdotool getwindowname "$opened")"
close_opened Escape
# "Einstellungen", the menu bar's third entry, is an entry without a menu of its own.
open_settings() {
    xdotool mousemove $((main_x + 160)) $((main_y + 10)) click 1
    xdotool mousemove 640 400
}
expect_on_laptop settings-window open_settings
close_opened Escape

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "primary monitor: $primary"
echo "e2e: 1 passed, 0 failed"
