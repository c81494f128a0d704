#!/usr/bin/env bash
# No object of quiblet_core reads a Qt Widgets header, directly or through other headers:
# the game's rules stay testable without a window.
# Usage: core_without_widgets.sh <build folder> <source folder> [ninja]
set -euo pipefail
build=$1
ninja=${3:-ninja}
here=$(dirname "$(readlink -f "$0")")
# shellcheck source=SCRIPTDIR/core_deps.sh
source "$here/core_deps.sh"

deps=$(core_deps "$ninja" "$build")
# The first Widgets header each object read.
offenders=$(awk -F '\t' '$2 ~ /\/QtWidgets[\/.]/ && !seen[$1]++ { print $1 "\t" $2 }' <<<"$deps")
[ -z "$offenders" ] && exit 0

while IFS=$'\t' read -r object header; do
    echo "FAILED: $(source_of "$object") reads the Qt Widgets header $header" >&2
    chain=$(include_chain "$ninja" "$build" "$object" '/QtWidgets[/.]')
    [ -n "$chain" ] && echo "    through: $chain" >&2
done <<<"$offenders"
exit 1
