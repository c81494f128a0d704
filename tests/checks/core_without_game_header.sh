#!/usr/bin/env bash
# No object of quiblet_core but the Game's own reads game/Game.h: the rule classes work on
# the parts of the state they are given, not on the whole game.
# Usage: core_without_game_header.sh <build folder> <source folder> [ninja]
set -euo pipefail
build=$1
source=$(readlink -f "$2")
ninja=${3:-ninja}
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=SCRIPTDIR/core_deps.sh
source "$here/core_deps.sh"

game_header="$source/game/Game.h"
deps=$(core_deps "$ninja" "$build")
failed=0
while IFS=$'\t' read -r object header; do
    case $(source_of "$object") in
    game/Game.cpp | quiblet_core_autogen/mocs_compilation*.cpp) continue ;;
    esac
    # The log names headers relative to the build folder or absolute.
    [ "$(cd "$build" && readlink -m "$header")" = "$game_header" ] || continue
    echo "FAILED: $(source_of "$object") reads game/Game.h" >&2
    # The files of the project it read that include the header themselves.
    while IFS= read -r path; do
        if grep -Eq '^\s*#\s*include\s*"(game/)?Game\.h"' "$(cd "$build" && readlink -m "$path")"; then
            echo "    included by $(cd "$build" && readlink -m "$path" | sed "s|^$source/||")" >&2
        fi
    done < <(awk -F '\t' -v object="$object" '$1 == object && $2 !~ /^\/usr\//  { print $2 }' <<<"$deps")
    failed=1
done < <(awk -F '\t' '$2 ~ /(^|\/)game\/Game\.h$/' <<<"$deps")
exit "$failed"
