#!/usr/bin/env bash
# The include rules catch what they forbid: a copy of the source tree with planted
# violations fails the check, and each planted file is named.
# Usage: include_rules_planted.sh <source folder>
set -euo pipefail
source=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

for folder in app buzzers captions game journal pictures platform presenter scoring settings; do
    cp -r "$source/$folder" "$copy/"
done
mkdir -p "$copy/tests"

if ! "$here/include_rules.sh" - "$copy" >/dev/null 2>&1; then
    echo "FAILED: the unchanged copy already breaks a rule" >&2
    "$here/include_rules.sh" - "$copy" || true
    exit 1
fi

# One plant per "includes" rule.
printf '#include "game/Scene.h"\n' >"$copy/platform/Planted.h"
printf '#include "journal/Journal.h"\n' >"$copy/scoring/PlantedJournal.cpp"
printf '#include "buzzers/BuzzRound.h"\n' >"$copy/captions/PlantedBuzz.cpp"
printf '#include "app/StartUp.h"\n' >"$copy/settings/PlantedStartUp.cpp"

status=0
output=$("$here/include_rules.sh" - "$copy" 2>&1) || status=$?
[ "$status" -eq 1 ] || { echo "FAILED: the check gave $status, not 1, on planted violations" >&2; exit 1; }
for planted in platform/Planted.h scoring/PlantedJournal.cpp captions/PlantedBuzz.cpp \
    settings/PlantedStartUp.cpp; do
    grep -q "^FAILED: $planted reads " <<<"$output" || {
        echo "FAILED: $planted not named; the check said:" >&2
        echo "$output" >&2
        exit 1
    }
done
