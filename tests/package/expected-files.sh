#!/usr/bin/env bash
# Prints, sorted, the files an install of the game holds below its prefix: the program, the
# desktop entry, the metainfo, the icon in four forms and every file of the demo folder.
set -euo pipefail
demo=$1
{
    echo bin/quiblet
    echo share/applications/quiblet.desktop
    echo share/metainfo/org.example.quiblet.metainfo.xml
    echo share/icons/hicolor/scalable/apps/quiblet.svg
    for size in 48 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/quiblet.png"; done
    (cd "$demo" && find . -type f | sed 's|^\./|share/quiblet/demo/|')
} | LC_ALL=C sort
