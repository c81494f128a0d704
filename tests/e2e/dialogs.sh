#!/usr/bin/env bash
# Dialogs over a covered picture in the real program under Xvfb: closing a message box, a
# menu or the save dialog with Enter leaves the cover as it was, and saving a cut-out over
# an existing file of any letter case asks first. Screenshots go to $QUIBLET_E2E_SHOTS
# (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
demo=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"

# The pictures are copied: the test writes cut-outs into their folder's cut-out folder.
# "zebra.jpg" there is the file a cut-out typed as "Zebra.jpg" would replace.
pictures=$work/pictures
cutouts=$pictures/Ausschnitte
mkdir -p "$cutouts"
cp "$demo"/*.jpg "$pictures"/
cp "$pictures/Biene.jpg" "$cutouts/zebra.jpg"
zebra_sum=$(md5sum <"$cutouts/zebra.jpg")

start_xvfb 1280x1024

# Message boxes carry the main window's title: one more visible "Quiblet" window.
count_quiblet() { xdotool search --onlyvisible --name "^Quiblet\$" 2>/dev/null | wc -l; }
wait_count_quiblet() {
    for _ in $(seq 100); do
        [ "$(count_quiblet)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The middle of the screen, where the covered picture shows, as a checksum.
middle() { import -window root -crop 300x300+490+362 rgb:- 2>/dev/null | md5sum; }

cp "$program" "$work/quiblet"
cd "$work"
HOME=$work "$work/quiblet" >"$work/out.log" 2>&1 &
game_pid=$!

wait_window "Info" 50 >/dev/null || fail "no splash"
settings=$(wait_window "Einstellungen " 60) || fail "no settings window after the splash"
eval "$(xdotool getwindowgeometry --shell "$settings")"
xdotool mousemove $((X + 152 + 40)) $((Y + 472 + 12)) click 1
folder=$(wait_dialog) || fail "no folder dialog"
xdotool windowfocus --sync "$folder" 2>/dev/null || true
xdotool type --delay 5 "$pictures/"
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key Return
gone_window "Einstellungen " || fail "settings window still open after the folder choice"

main=$(wait_window "Quiblet") || fail "no main window"
xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1280 1024
sleep 0.3
xdotool windowfocus --sync "$main" 2>/dev/null || true
# Tips, first picture, one uncover step: fifteen pieces still cover the picture. Esc
# brings the menu bar back before the picture is looked at.
for _ in 1 2 3; do
    xdotool key space
    sleep 0.4
done
xdotool key Escape
sleep 0.5
covered=$(middle)
share=$(largest_colour_share)
[ "$share" -gt 20000 ] || fail "no covers in the middle ($share pixels of one colour)"
shoot 1-covered

still_covered() {
    sleep 0.5
    [ "$(middle)" = "$covered" ] || { shoot "$1"; fail "the cover changed: $1"; }
}

# A letter before the full view explains in a message box; Enter closes it.
xdotool key a
shoot 1b-after-a
wait_count_quiblet 2 || fail "no message for an award before the full view"
shoot 2-message
xdotool key Return
wait_count_quiblet 1 || fail "the message stays open"
still_covered 3-after-message

# "Datei" opens with a click, and Enter on its entry "Auschnitt als Bild speichern" opens
# the cut-out window.
xdotool mousemove 15 8 click 1
sleep 0.5
shoot 4-menu
xdotool key Down Down Down Return
cutout=$(wait_window "Auschnitt speichern" 50) || fail "no cut-out window from the menu"
still_covered 5-after-menu

save_dialog() {
    eval "$(xdotool getwindowgeometry --shell "$cutout")"
    xdotool mousemove $((X + 35)) $((Y + 130 + 11)) click 1
    wait_dialog || fail "no save dialog"
}

# "Zebra.jpg" would be written as "zebra.jpg", which exists: the game asks first. Enter
# answers with the default "No", which leads back to the dialog; Esc cancels that.
dialog=$(save_dialog)
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 5 "Zebra.jpg"
xdotool key Return
wait_count_quiblet 2 || fail "no question before replacing zebra.jpg"
shoot 6-overwrite-question
xdotool key Return
wait_count_quiblet 1 || fail "the question stays open"
dialog=$(wait_dialog) || fail "No does not lead back to the save dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Escape
sleep 0.5
[ -z "$(find_dialog)" ] || fail "the save dialog stays open"
[ "$(md5sum <"$cutouts/zebra.jpg")" = "$zebra_sum" ] || fail "zebra.jpg was replaced"
still_covered 7-after-save-dialog

# A new name is written at once, in lower case, as a JPEG file.
dialog=$(save_dialog)
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 5 "NeuerAusschnitt"
xdotool key Return
sleep 1
[ "$(count_quiblet)" -eq 1 ] || fail "a question for a new name"
[ -z "$(find_dialog)" ] || fail "the save dialog stays open"
file "$cutouts/neuerausschnitt.jpg" | grep -q JPEG || fail "no neuerausschnitt.jpg written"
still_covered 8-after-saving

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e dialogs: passed"
