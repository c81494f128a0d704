#!/usr/bin/env bash
# The scripted round of four game controllers and two buzzer keys (tests/app/
# ScriptedRoundTest) in real X windows under Xvfb: the test program makes the windows of a
# run and SDL's virtual joysticks, and plays the round itself; /dev/uinput is not needed.
# Screenshots go to $QUIBLET_E2E_SHOTS (default: a temporary folder).
set -euo pipefail

program=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
# The program's own output, and gtest's verdict as the script's.
QUIBLET_ROUND_PLATFORM=xcb SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb QUIBLET_E2E_SHOTS="$shots" \
    "$program" 2>&1
echo "screenshots in $shots"
