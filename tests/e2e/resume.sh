#!/usr/bin/env bash
# A game killed with SIGKILL resumes where it stopped: the real program under Xvfb and a
# small window manager plays a scripted game and is killed three times at quiet moments;
# each start asks first, before any settings window, whether to go on; Enter answers "Ja"
# (preset), and the game is straight back, without the settings window or a folder dialog:
# the screen shows exactly what it showed before the kill (scores, round, pieces and
# squares, pixel for pixel). Keys typed as soon as the resumed game's window is active,
# while it composes its picture, all act, in order. A second copy started while the game
# runs says so and goes, leaving the running game's journal as it was. A run ended through
# the menu asks nothing at the next start. The journals stay beside the program, as its
# settings file does. Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder)
# for a person to look at.
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
key_pause=0.5
start_xvfb 1280x1024
start_window_manager

differing() {
    compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true
}

pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 400x300 gradient:'#ff8000-#0080ff' "$pictures/bild1.bmp"
convert -size 400x300 gradient:'#80ff00-#8000ff' "$pictures/bild2.bmp"
convert -size 400x300 gradient:'#ffff00-#0000ff' "$pictures/bild3.bmp"
# A large picture, so that the resume's composition takes a while.
convert -size 4000x3000 gradient:'#00ffff-#ff0000' -quality 95 "$pictures/bild4.jpg"
convert -size 400x300 gradient:'#ff00ff-#00ff00' "$pictures/bild5.bmp"
settings=("$pictures/zz__________zz________zz.jpg" 0 0 0 5 1 Arial 12 0 16777215)

# The same game started again after a kill: the question comes first, before any settings
# window, the settings file as at the first start; Enter is "Ja", and the main window shows
# the game with nothing in between. Leaves $main active.
restart() {
    local question width
    cp "$program" "$work/quiblet.exe"
    printf '%s\r\n' "${settings[@]}" >"$work/quiblet.ini"
    (cd "$work" && HOME=$work SDL_AUDIODRIVER=dummy exec "$work/quiblet.exe") >"$work/out.log" 2>&1 &
    game_pid=$!
    question=$(wait_window "Quiblet" 150) || fail "no question after a crash"
    width=$(xwininfo -id "$question" | awk '/Width:/ {print $NF}')
    [ "$width" -lt 900 ] || fail "the main window came before the question"
    ! xdotool search --onlyvisible --name '^Einstellungen $' >/dev/null 2>&1 ||
        fail "the settings window came before the question"
    key "$question" Return
    gone_window_id "$question" || fail "the question stays open"
    wait_main_active || fail "no main window after the question"
    for _ in $(seq 10); do
        ! xdotool search --onlyvisible --name '^Einstellungen $' >/dev/null 2>&1 ||
            fail "the settings window after Ja"
        [ -z "$(find_dialog)" ] || fail "a dialog after Ja: $(xdotool getwindowname "$(find_dialog)")"
        sleep 0.1
    done
}
# Waits until the game's main window (titled "Quiblet", wider than a message) is active, at
# most ten seconds; sets $main.
wait_main_active() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool getactivewindow 2>/dev/null || true)
        if [ -n "$id" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Quiblet ] &&
            [ "$(xwininfo -id "$id" | awk '/Width:/ {print $NF}')" -ge 900 ]; then
            main=$id
            return 0
        fi
        sleep 0.05
    done
    return 1
}
gone_window_id() {
    for _ in $(seq 50); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    return 1
}
journals() { find "$work" -maxdepth 1 -name 'quiblet-*.journal' | wc -l; }

SDL_AUDIODRIVER=dummy start_game "${settings[@]}"
sleep 1

# A second copy started while the game runs (a double click) says that the game is already
# running, in a message of its own, and goes; the running game's journal stays as it was.
run=second-copy
journal_sums=$(md5sum "$work"/quiblet-*.journal)
(cd "$work" && HOME=$work SDL_AUDIODRIVER=dummy exec "$work/quiblet.exe") >"$work/second.log" 2>&1 &
second_pid=$!
message=""
for _ in $(seq 100); do
    ! xdotool search --onlyvisible --name '^Einstellungen $' >/dev/null 2>&1 ||
        fail "the second copy shows its settings window"
    for id in $(xdotool search --onlyvisible --name '^Quiblet$' 2>/dev/null || true); do
        [ "$id" != "$main" ] && message=$id
    done
    [ -n "$message" ] && break
    sleep 0.1
done
[ -n "$message" ] || fail "the second copy says nothing"
sleep 0.5
shoot second-copy-message
key "$message" Return
for _ in $(seq 50); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second_pid" 2>/dev/null; then
    kill "$second_pid"
    fail "the second copy stays"
fi
[ "$(md5sum "$work"/quiblet-*.journal)" = "$journal_sums" ] || fail "the second copy changed the journal"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended"

# The start tip's Space, the first picture, two pieces, the full view, A gets 14 points.
key "$main" space space space space Return a
run=1
plays=("space space Return b" "space space space" "space Return c space space")
for round in 1 2 3; do
    run=$round
    shoot "before-kill-$round"
    cp "$work"/quiblet-*.journal "$shots/" 2>/dev/null || true
    kill -KILL "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    restart
    shoot "after-resume-$round"
    changed=$(differing "before-kill-$round" "after-resume-$round")
    [ "$changed" = 0 ] || fail "after the resume $changed pixels differ from the screen before the kill"
    # The game goes on from there.
    read -r -a keys <<<"${plays[$((round - 1))]}"
    key "$main" "${keys[@]}"
done

# Keys typed as soon as the resumed game's window is active, while it composes its picture,
# act in order: Enter shows the picture whole, and A, 0.4 seconds later, gets the points.
run=keys-during-resume
score_of_a() {
    local journal
    journal=$(ls "$work"/quiblet-*.journal | sort | tail -n 1)
    grep -o 'b\.scores=[0-9-]*' "$journal" | tail -n 1 | sed 's/b\.scores=//'
}
# A fresh picture first: shown whole, the next one, one piece more.
key "$main" Return space space
before_a=$(score_of_a)
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
restart
xdotool key Return
sleep 0.4
xdotool key a
sleep 2
shoot after-keys-during-resume
after_a=$(score_of_a)
[ -n "$before_a" ] && [ -n "$after_a" ] || fail "no score of A in the journals"
[ "$after_a" -gt "$before_a" ] || fail "A has $after_a points as before the keys ($before_a): a key was lost"

# Closed through the window manager, as by the title bar's close button: a clean end, and
# the next start asks nothing.
wmctrl -i -c "$main"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end (a message waiting?)"
game_pid=""
SDL_AUDIODRIVER=dummy start_game "${settings[@]}"
sleep 1
active=$(xdotool getactivewindow 2>/dev/null || true)
[ "$active" = "$main" ] || fail "a window over the game after a clean end: $(xdotool getwindowname "$active")"
[ "$(journals)" -ge 5 ] || fail "only $(journals) journals kept"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "screenshots in $shots"
echo "e2e: 1 passed, 0 failed"
