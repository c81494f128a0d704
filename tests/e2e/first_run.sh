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
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x1024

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
    dialog=$(wait_dialog 50) || fail "no folder dialog after OK"
    sleep 0.5
    shoot "$run-folder-dialog"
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
    shoot "$run-picture"
    [ "$(distinct_colours)" -gt 1000 ] || fail "no demo picture shown"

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
