#!/usr/bin/env bash
# A short fuzz run of one target: the committed seeds are read, never written; what the run
# finds new goes to a temporary folder, and a crash or leak ends the run with its input kept
# in the build folder for a person to look at.
set -euo pipefail
target=$1
seeds=$2
seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$(dirname "$target")/$(basename "$target")-" \
    -print_final_stats=1 "$work" "$seeds"
