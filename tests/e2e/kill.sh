#!/usr/bin/env bash
# A game killed with SIGKILL at a random moment resumes where it stopped, missing at most the
# operation in flight, and leaves no file empty or half written. The real program under one
# Xvfb and a small window manager plays a game: each of RUNS runs (default 50) sends one
# operation (Space, Enter, a group's letter, the score export, the settings window's OK) and
# kills the program a random moment after the key that starts it, also while the journal,
# the export or the settings are being written. The program is first stopped (SIGSTOP) so
# the screen at that moment can be taken, then killed: the files are those of a kill at
# that moment. Each start after a kill must ask to resume; Enter answers "Ja", and the screen
# must then be the screen before the operation or the one at the kill. Should it be neither
# (the operation had reached the journal but not yet the screen, or it shows a message, which
# a resumed game does not show again), the files from before the operation are resumed once
# more and the operation run to its end, its message closed with OK: the screen must be that.
# A game operation resumed without its effect must have shown nothing of it at the kill but
# its message.
# Every kill leaves the settings file, every journal and the export whole. The random choices
# come from a seed, printed at the start; QUIBLET_KILL_SEED=<seed> replays a run.
set -euo pipefail

program=$(readlink -f "$1")
runs=${2:-50}
seed=${QUIBLET_KILL_SEED:-$(date +%s)}
echo "seed $seed (QUIBLET_KILL_SEED=$seed replays this run)"
RANDOM=$seed
source "$(dirname "$0")/lib.sh"
key_pause=0.15
start_xvfb 1280x1024
start_window_manager

pictures="$work/bilder"
mkdir -p "$pictures"
convert -size 400x300 gradient:'#ff8000-#0080ff' "$pictures/bild1.bmp"
convert -size 400x300 gradient:'#80ff00-#8000ff' "$pictures/bild2.bmp"
convert -size 400x300 gradient:'#ffff00-#0000ff' "$pictures/bild3.bmp"
# Pictures in sequence, tips off so the menu bar stays; the file is written by the game from
# now on and never again by this script.
cp "$program" "$work/quiblet.exe"
printf '%s\r\n' "$pictures/zz__________zz________zz.jpg" 0 0 0 5 1 Arial 12 0 16777215 \
    "Keine Tipps" >"$work/quiblet.ini"
export_file="$pictures/Quiblet-Punkte-$(date +%Y-%m-%d).csv"

# The game's message or question that is open: a window titled "Quiblet" narrower than the
# main window. Prints its id, or nothing.
game_message() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quiblet$' 2>/dev/null || true); do
        if [ "$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {print $NF}')" -lt 900 ] 2>/dev/null; then
            echo "$id"
            return 0
        fi
    done
    return 0
}

# Starts the program as it is in $work, settings file and journals included, and leaves the
# settings window with Esc. After a kill it must ask to resume first (WANT "ask"); Enter
# answers "Ja", and the game is back without the settings window. Sets $main.
launch() {
    local want=$1 settings active name
    (cd "$work" && HOME=$work SDL_AUDIODRIVER=dummy exec "$work/quiblet.exe") >"$work/out.log" 2>&1 &
    game_pid=$!
    if [ "$want" != ask ]; then
        settings=$(wait_window "Einstellungen " 150) || fail "no settings window"
        key "$settings" Escape
        gone_window "Einstellungen " || fail "the settings window stays open"
    else
        # The question comes first, before any settings window, and "Ja" goes straight back
        # to the game.
        for _ in $(seq 150); do
            ! xdotool search --onlyvisible --name '^Einstellungen $' >/dev/null 2>&1 ||
                fail "the settings window came before the question"
            active=$(xdotool getactivewindow 2>/dev/null || true)
            name=$(xdotool getwindowname "$active" 2>/dev/null || true)
            if [ "$name" = Quiblet ] && [ "$(xwininfo -id "$active" | awk '/Width:/ {print $NF}')" -lt 900 ]; then
                break
            fi
            active=""
            sleep 0.1
        done
        [ -n "$active" ] || fail "no question after a kill"
        key "$active" Return
    fi
    main=""
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name '^Quiblet$' 2>/dev/null || true); do
            [ "$(xwininfo -id "$id" | awk '/Width:/ {print $NF}')" -ge 900 ] && main=$id
        done
        [ -n "$main" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && break
        sleep 0.1
    done
    [ -n "$main" ] || fail "no main window"
    xdotool mousemove 640 1000
    sleep 0.5
}

# Stops the program where it is, takes the screen as it was then, and kills it. Sets
# $message_area to where a message of the game showed in that screenshot (with the window
# manager's frame: "x y width height"), or to nothing.
stop_and_kill() {
    local message
    kill -STOP "$game_pid"
    shot "$1"
    message=$(game_message)
    message_area=""
    if [ -n "$message" ]; then
        message_area=$(xwininfo -id "$message" | awk -v left="$client_x" -v top="$client_y" '
            /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /Width:/ {w = $NF} /Height:/ {h = $NF}
            END {print x - left - 10, y - top - 40, w + 20, h + 50}')
    fi
    kill -KILL "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# Screenshots of the main window's client area, without the window manager's frame, which
# shows whether the window is active (a start, or a message of the game, may leave another
# window active); `client_x`, `client_y` and `client_size` are set at the first start. The
# pixels that differ between two of them.
shot() { import -window root -crop "$client_size+$client_x+$client_y" +repage "$shots/$1.png"; }
differing() {
    { compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true; } | awk '{printf "%d", $1}'
}
# The same outside AREA ("x y width height"; nothing: everywhere).
differing_outside() {
    local x y w h name
    if [ -z "$3" ]; then
        differing "$1" "$2"
        return
    fi
    read -r x y w h <<<"$3"
    for name in "$1" "$2"; do
        convert "$shots/$name.png" -fill magenta -draw "rectangle $x,$y $((x + w)),$((y + h))" \
            "$shots/$name-outside.png"
    done
    differing "$1-outside" "$2-outside"
    rm -f "$shots/$1-outside.png" "$shots/$2-outside.png"
}

# The settings file, every journal and the export, each whole: the settings ten or eleven
# lines each ending in CR LF, every journal line a record with a good checksum numbered from
# 1, the export a header and rows of equal width ending in CR LF. A writer's temporary file
# (".name.quiblet-…") is no such file; the next write of its target removes it.
check_files() {
    python3 - "$work" "$export_file" <<'PY' || fail "a file is not whole"
import glob, os, sys, zlib
work, export = sys.argv[1], sys.argv[2]
def bad(what):
    print(what, file=sys.stderr)
    sys.exit(1)
ini = open(os.path.join(work, "quiblet.ini"), "rb").read()
lines = ini.split(b"\r\n")
if not ini.endswith(b"\r\n") or len(lines) - 1 not in (10, 11) or b"\n" in b"".join(lines):
    bad(f"settings file: {ini!r}")
journals = glob.glob(os.path.join(work, "quiblet-*.journal"))
if not journals:
    bad("no journal")
for path in journals:
    data = open(path, "rb").read()
    if not data.endswith(b"\n"):
        bad(f"{path}: empty or cut off: ...{data[-80:]!r}")
    for number, line in enumerate(data[:-1].split(b"\n"), 1):
        body, _, crc = line.rpartition(b" ")
        if not body.startswith(b"Q1 %d " % number) or int(crc, 16) != zlib.crc32(body):
            bad(f"{path}: record {number} damaged: {line[:120]!r}")
if os.path.exists(export):
    data = open(export, "rb").read()
    rows = data.split(b"\r\n")
    widths = {len(row.split(b";")) for row in rows[:-1]}
    if (not data.startswith("\ufeffRunde;Bild;Gruppe;Punkte".encode()) or
            not data.endswith(b"\r\n") or len(widths) != 1 or b"\n" in b"".join(rows)):
        bad(f"export: {data!r}")
PY
}

# The operations, by weight: Space most often, as in a game.
operations=(space space space space Return Return a b c export export settings settings)
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}
# Sends the operation; its last key is the one that starts it.
start_operation() {
    local x y dialog settings
    read -r x y <<<"$(client_origin "$main")"
    case $1 in
    export)
        rm -f "$export_file"
        xdotool mousemove $((x + 15)) $((y + 10)) click 1
        sleep 0.4
        xdotool key Up Up Up Return
        xdotool mousemove 640 1000
        dialog=$(wait_dialog 50) || fail "no save dialog"
        sleep 0.3
        xdotool windowfocus --sync "$dialog" key Return
        ;;
    settings)
        xdotool mousemove $((x + 160)) $((y + 10)) click 1
        xdotool mousemove 640 1000
        settings=$(wait_window "Einstellungen " 50) || fail "no settings window"
        read -r x y <<<"$(client_origin "$settings")"
        xdotool mousemove $((x + 192)) $((y + 484)) click 1
        dialog=$(wait_dialog 50) || fail "no folder dialog after OK"
        sleep 0.3
        # Cancelled: the settings are written right after.
        xdotool windowfocus --sync "$dialog" key Escape
        ;;
    *) xdotool windowfocus --sync "$main" key --clearmodifiers "$1" ;;
    esac
}

launch fresh
read -r client_x client_y <<<"$(client_origin "$main")"
client_size=$(xwininfo -id "$main" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}')
# The first picture, so that there is something to resume.
key "$main" space
sleep 0.5
shot "run-0-after"
replays=0
for run in $(seq "$runs"); do
    operation=${operations[$((RANDOM % ${#operations[@]}))]}
    # Drawn here, not inside $( ): a subshell draws from a generator of its own, and the
    # seed would not replay the moments.
    delay_ms=$((RANDOM % 250))
    delay=$(printf '0.%03d' "$delay_ms")
    before="run-$((run - 1))-after"
    rm -rf "$work/snapshot" && mkdir "$work/snapshot"
    cp "$work"/quiblet.ini "$work"/quiblet-*.journal "$work/snapshot/"
    start_operation "$operation"
    sleep "$delay"
    stop_and_kill "run-$run-kill"
    check_files
    launch ask
    shot "run-$run-after"
    if [ "$(differing "$before" "run-$run-after")" = 0 ]; then
        kept=lost
        # What an operation of the game shows it has journaled first, so a lost one showed
        # nothing at the kill but perhaps its message. (The export and the settings show
        # their dialogs and windows first.)
        case $operation in
        export | settings) ;;
        *)
            [ "$(differing_outside "$before" "run-$run-kill" "$message_area")" = 0 ] ||
                fail "after $operation killed ${delay}s in, the screen at the kill showed the operation and the resumed game lost it"
            ;;
        esac
    elif [ "$(differing "run-$run-kill" "run-$run-after")" = 0 ]; then
        kept=kept
    else
        # The operation reached the journal before the screen: it is run to its end from the
        # files before it, and its screen must be the resumed one.
        replays=$((replays + 1))
        kept=kept
        stop_and_kill "run-$run-resumed"
        rm -rf "$work/resumed" && mkdir "$work/resumed"
        mv "$work"/quiblet.ini "$work"/quiblet-*.journal "$work/resumed/"
        cp "$work/snapshot"/* "$work/"
        launch ask
        shot "run-$run-replayed-before"
        [ "$(differing "$before" "run-$run-replayed-before")" = 0 ] ||
            fail "the files from before the operation do not resume to its screen"
        start_operation "$operation"
        sleep 1.5
        # The record was written before the message (an award refused for a picture already
        # awarded shows the group's score, then says so), so the resumed game shows what the
        # screen shows once the message is closed.
        message=$(game_message)
        if [ -n "$message" ]; then
            key "$message" Return
            sleep 0.5
            [ -z "$(game_message)" ] || fail "the message after $operation does not close"
            kept="kept, its message closed"
        fi
        shot "run-$run-replayed-after"
        [ "$(differing "run-$run-after" "run-$run-replayed-after")" = 0 ] ||
            fail "after $operation killed ${delay}s in, the resumed screen is neither the screen before it, at the kill nor after it"
        stop_and_kill "run-$run-replayed-end"
        rm -f "$work"/quiblet.ini "$work"/quiblet-*.journal
        cp "$work/resumed"/* "$work/"
        launch ask
        shot "run-$run-after"
        [ "$(differing "run-$run-replayed-after" "run-$run-after")" = 0 ] ||
            fail "the resumed game does not resume again to the same screen"
    fi
    echo "run $run: $operation killed after ${delay}s, resumed with the operation $kept"
done
check_files
kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/out.log")"
echo "seed $seed: $runs kills, $replays operations run again to their end"
echo "e2e: 1 passed, 0 failed"
