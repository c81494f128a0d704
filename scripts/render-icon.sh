#!/usr/bin/env bash
# Renders the game's icon (app/desktop/quiblet.svg) into the PNG sizes that are installed
# beside it. The PNGs are committed, so a build needs no SVG renderer; run this after a
# change to the SVG (rsvg-convert comes with librsvg2-bin, installed by scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/../app/desktop"
for size in 48 128 256; do
    rsvg-convert --width "$size" --height "$size" quiblet.svg --output "quiblet-$size.png"
done
