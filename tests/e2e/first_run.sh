#!/usr/bin/env bash
# A newcomer's first run, in a real X window under Xvfb, twice: the program installed into
# a temporary prefix, and the program as built (run from a copy, so no settings file lands
# in the build folder). Without a settings file, "OK" in the settings window and "OK" in the
# folder dialog choose the demo pictures, and Space plays. Ending through the menu writes
# the settings file beside the program, without a message.
set -euo pipefail

cmake_command=$1
build=$(readlink -f "$2")
source_demo=$(readlink -f "$3")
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
    echo "FAILED ($run): $*" >&2
    sed 's/^/game: /' "$work/out.log" >&2 || true
    for id in $(xdotool search --onlyvisible --name "." 2>/dev/null || true); do
        echo "visible window: $(xdotool getwindowname "$id" 2>/dev/null)" >&2
    done
    import -window root "$shots/failure-$run.png" 2>/dev/null || true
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

# The one visible window whose title is none of the game's own: the folder dialog.
find_dialog() {
    local id name
    for _ in $(seq 50); do
        for id in $(xdotool search --onlyvisible --name "." 2>/dev/null || true); do
            name=$(xdotool getwindowname "$id" 2>/dev/null || true)
            case "$name" in Quiblet | "Einstellungen " | Info | "") ;; *) echo "$id" && return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}

key() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers "${@:2}"
    sleep 0.3
}

# One first run of the program; the settings file must then hold the demo folder.
first_run() {
    local program=$1 demo=$2 settings_file=$3
    mkdir -p "$work/$run/home" "$work/$run/elsewhere"
    # Started from a folder without pictures, as from a desktop menu.
    (cd "$work/$run/elsewhere" && HOME="$work/$run/home" XDG_CONFIG_HOME="" exec "$program") \
        >"$work/out.log" 2>&1 &
    game_pid=$!

    local settings main dialog
    settings=$(wait_window "Einstellungen ") || fail "no settings window"
    eval "$(xdotool getwindowgeometry --shell "$settings")"
    xdotool mousemove $((X + 152 + 40)) $((Y + 472 + 12)) click 1
    dialog=$(find_dialog) || fail "no folder dialog after OK"
    sleep 0.5
    import -window root "$shots/$run-folder-dialog.png" 2>/dev/null || true
    # The dialog's own OK takes the folder it shows.
    key "$dialog" Return
    gone_window "Einstellungen " || fail "settings window still open after the folder dialog"
    main=$(wait_window "Quiblet") || fail "no main window"
    xdotool windowmove --sync "$main" 0 0 windowsize --sync "$main" 1280 1024
    sleep 0.3
    key "$main" space
    key "$main" space
    key "$main" Return
    sleep 0.3
    import -window root "$shots/$run-picture.png" 2>/dev/null || true
    [ "$(import -window root -crop 300x300+490+362 -format %k info: 2>/dev/null)" -gt 1000 ] ||
        fail "no demo picture shown"

    # Esc shows the menu; "Datei" opens, and its last entry is "Beenden".
    key "$main" Escape
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 15)) $((Y + 10)) click 1
    sleep 0.5
    xdotool key Up Return
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end (a message waiting?)"
    game_pid=""

    [ -f "$settings_file" ] || fail "no settings file at $settings_file"
    local first
    first=$(head -n 1 "$settings_file" | tr -d '\r')
    # The picture shown last, in the demo folder.
    [ "${first%/*}" = "$demo" ] || fail "settings file's first line: $first"
    echo "first run ($run): demo pictures offered and played, settings kept in $settings_file"
}

run=installed
"$cmake_command" --install "$build" --prefix "$work/prefix" >/dev/null
first_run "$work/prefix/bin/quiblet" "$work/prefix/share/quiblet/demo" "$work/prefix/bin/quiblet.ini"

run=build-tree
mkdir "$work/copy"
cp "$build/quiblet" "$work/copy/quiblet"
first_run "$work/copy/quiblet" "$source_demo" "$work/copy/quiblet.ini"
echo "e2e first run: 2 passed, 0 failed"
