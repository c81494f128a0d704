#!/usr/bin/env bash
# A short fuzz run of one target, the same on every machine: a fixed seed and a fixed number
# of inputs (with a time limit only as a guard). One input may take a while: a JPEG of a few
# bytes whose header claims a picture at the edge of the picture budget (some 240 million
# pixels) takes about 20 s to decode three times under the sanitizers, so an input counts
# as hanging only after a minute. The committed seeds are read, never written;
# what the run finds new goes to a temporary folder, and a crash ends the run with its input
# kept in the build folder for a person to look at.
set -euo pipefail
target=$1
seeds=$2
runs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exec "$target" -seed=1 -runs="$runs" -max_total_time=300 -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$(dirname "$target")/$(basename "$target")-" \
    -print_final_stats=1 "$work" "$seeds"
