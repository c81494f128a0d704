# shellcheck shell=bash
# Start-up and helpers shared by the scripts that drive the real program under Xvfb. Source it
# after `set -euo pipefail`. Before sourcing, a script may set `shots`, the folder for its
# screenshots (default: $QUIBLET_E2E_SHOTS, else a new temporary folder that is kept so a
# person can look at the pictures). After sourcing it may set `run`, a name for the current
# run in failure messages and the failure screenshot, and `key_pause`, the seconds `key`
# waits for the game to draw. The game's output belongs in $work/out.log; whatever runs in
# $game_pid, $wm_pid and $xvfb_pid is ended on exit. The work folder (the game's own files:
# settings, journals, exports) goes too, unless QUIBLET_E2E_KEEP_WORK is set: then it stays
# and its place is printed, so the files of a failed run can be looked at.

work=$(mktemp -d)
shots=${shots:-${QUIBLET_E2E_SHOTS:-$(mktemp -d)}}
mkdir -p "$shots"
key_pause=0.3

cleanup() {
    local pid
    for pid in "${game_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    if [ -n "${QUIBLET_E2E_KEEP_WORK:-}" ]; then
        echo "work folder kept: $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR

# Ends the run with what a person needs to see why: the game's output, the visible windows
# and a screenshot.
fail() {
    local id
    echo "FAILED${run:+ ($run)}: $*" >&2
    if [ -n "${game_pid:-}" ] && ! kill -0 "$game_pid" 2>/dev/null; then
        echo "the game is no longer running" >&2
    fi
    sed 's/^/game: /' "$work/out.log" >&2 || true
    for id in $(xdotool search --onlyvisible --name "." 2>/dev/null || true); do
        echo "visible window: $(xdotool getwindowname "$id" 2>/dev/null)" >&2
    done
    import -window root "$shots/failure${run:+-$run}.png" 2>/dev/null || true
    exit 1
}

# Starts Xvfb with a screen 0 of WIDTHxHEIGHT and any further Xvfb options, and exports its
# DISPLAY once clients can connect. Xvfb picks a free display itself and writes its number to
# the file, so runs side by side never meet.
start_xvfb() {
    local size=$1
    shift
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts an X server with two monitors side by side, as a laptop with a projector beside it:
# LAPTOP 1280 x 800 at 0,0 and BEAMER 1920 x 1080 at 1280,0, on one 3200 x 1080 screen.
# Xvfb cannot place monitors side by side; Xorg with the dummy video driver can, but needs
# root. The primary monitor is LAPTOP, or the one named (LAPTOP or BEAMER). Exports DISPLAY;
# the server runs in $xvfb_pid, so it is ended on exit.
start_two_monitors() {
    local primary=${1:-LAPTOP}
    [ "$primary" = LAPTOP ] || [ "$primary" = BEAMER ] || fail "no monitor $primary"
    cat >"$work/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3200 1080
    EndSubSection
EndSection
CONF
    Xorg -displayfd 3 -config "$work/xorg.conf" -noreset -nolisten tcp \
        -logfile "$work/xorg.log" 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xorg did not start: $(tail -n 5 "$work/xorg.log" 2>/dev/null)"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    xrandr --newmode 3200x1080 221.76 3200 3248 3280 3360 1080 1083 1093 1100
    xrandr --addmode DUMMY0 3200x1080
    xrandr --output DUMMY0 --mode 3200x1080
    # Qt takes the monitor of the primary output as the primary screen: the primary monitor
    # gets the dummy driver's one output, the other none.
    local laptop_output=DUMMY0 beamer_output=none
    if [ "$primary" = BEAMER ]; then laptop_output=none beamer_output=DUMMY0; fi
    xrandr --output DUMMY0 --primary
    xrandr --setmonitor LAPTOP 1280/339x800/212+0+0 "$laptop_output"
    xrandr --setmonitor BEAMER 1920/508x1080/286+1280+0 "$beamer_output"
    xwininfo -root | grep -q 'geometry 3200x1080+0+0' || fail "no 3200 x 1080 screen"
    [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "not two monitors"
    xrandr --listmonitors | grep -Eq "[ +*]$primary .*DUMMY0" ||
        fail "$primary does not hold the primary output: $(xrandr --listmonitors | tr '\n' ' ')"
}

# Starts a small window manager: full screen is the window manager's to grant, as on a quiz
# master's desktop. One desktop, no panel, and a green background that shows wherever the
# game does not.
start_window_manager() {
    echo '<?xml version="1.0"?><JWM><Desktops width="1" height="1"><Background type="solid">#208020</Background></Desktops></JWM>' >"$work/jwmrc"
    jwm -f "$work/jwmrc" >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
}

# Starts openbox, a window manager that gives the focus to a window whose dialog closes, as
# many desktops do: a message over the wrong window shows there as a window that is active.
start_openbox() {
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
}

# Starts $program with a settings file of these lines beside it (a copy in the work folder,
# so the game asks for nothing at start and writes nowhere else), leaves the settings window
# with Esc and sets $main to the main window. Variables for the game go before the call, as
# in `QT_SCALE_FACTOR=2 start_game ...`.
start_game() {
    local settings
    cp "$program" "$work/quiblet.exe"
    printf '%s\r\n' "$@" >"$work/quiblet.ini"
    cd "$work"
    HOME=$work "$work/quiblet.exe" >"$work/out.log" 2>&1 &
    game_pid=$!
    settings=$(wait_window "Einstellungen ") || fail "no settings window"
    key "$settings" Escape
    main=$(wait_window "Quiblet") || fail "no main window"
}

# Waits until a visible window with exactly this title exists, at most LIMIT tenths of a
# second (default 100); prints its id.
wait_window() {
    local title=$1 limit=${2:-100} id
    for _ in $(seq "$limit"); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}

# Waits until no visible window has this title, at most LIMIT tenths of a second (default 100).
gone_window() {
    local title=$1 limit=${2:-100}
    for _ in $(seq "$limit"); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Prints the id of a visible window whose title is none of the game's own windows (the folder
# or save dialog), or nothing.
find_dialog() {
    local id name
    for id in $(xdotool search --onlyvisible --name "." 2>/dev/null || true); do
        name=$(xdotool getwindowname "$id" 2>/dev/null || true)
        case "$name" in Quiblet | "Einstellungen " | Info | "Auschnitt speichern" | "") ;;
        *) echo "$id" && return 0 ;; esac
    done
    return 0
}
# Waits for such a dialog, at most LIMIT tenths of a second (default 100); prints its id.
wait_dialog() {
    local limit=${1:-100} id
    for _ in $(seq "$limit"); do
        id=$(find_dialog)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}

shoot() { import -window root "$shots/$1.png"; }

# Shoots NAME again until CHECK (a command, given NAME) holds, at most five seconds: a slow
# build (the sanitizers) may not have drawn the screen within the key pause. The last shot
# stays for the assertion that follows, which reports what it shows.
shoot_until() {
    local name=$1
    shift
    for _ in $(seq 50); do
        shoot "$name"
        "$@" "$name" && return 0
        sleep 0.1
    done
    return 0
}

# Sends keys to a window, then gives the game time to draw.
key() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers "${@:2}"
    sleep "$key_pause"
}

# The number of distinct colours in the middle 300 x 300 pixels of a 1280 x 1024 screen, and
# the number of those pixels that show the most frequent colour.
distinct_colours() {
    import -window root -crop 300x300+490+362 -format %k info: 2>/dev/null
}
largest_colour_share() {
    import -window root -crop 300x300+490+362 -format %c histogram:info:- 2>/dev/null |
        sort -rn | sed -n '1s/^ *\([0-9]*\):.*/\1/p'
}

# Pixels of one colour in a screenshot taken with `shoot`.
count_colour() {
    convert "$shots/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info:
}

# A newcomer's first run of PROGRAM, in the home folder $work/$run/home, through a display
# started with start_xvfb: without a settings file, "OK" in the settings window and "OK" in
# the folder dialog choose the demo pictures in DEMO, Space plays, and ending through the
# menu writes SETTINGS_FILE, whose first line must then be a picture in DEMO. Any further
# words are a command that runs the program (as another user, say).
first_run() {
    local program=$1 demo=$2 settings_file=$3
    local runner=("${@:4}")
    mkdir -p "$work/$run/home" "$work/$run/elsewhere"
    # Started from a folder without pictures, as from a desktop menu.
    (cd "$work/$run/elsewhere" && HOME="$work/$run/home" XDG_CONFIG_HOME="" exec "${runner[@]}" "$program") \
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
    # A photograph; the GIF among the demo pictures has at most 256 colours.
    [ "$(distinct_colours)" -gt 100 ] || fail "no demo picture shown"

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
