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

run=installed
"$cmake_command" --install "$build" --prefix "$work/prefix" >/dev/null
first_run "$work/prefix/games/quiblet" "$work/prefix/share/quiblet/demo" "$work/prefix/games/quiblet.ini"

run=build-tree
mkdir "$work/copy"
cp "$build/quiblet" "$work/copy/quiblet"
first_run "$work/copy/quiblet" "$source_demo" "$work/copy/quiblet.ini"
echo "e2e first run: 2 passed, 0 failed"
