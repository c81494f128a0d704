#!/usr/bin/env bash
# Prints, sorted, the files an install of the game holds below its prefix: the program in
# games/, its manual page, the desktop entry, the metainfo with its screenshots, the icon
# in four forms, the copyright file, changelog and the demo pictures' sources in the
# documentation folder, and the demo pictures without their licence texts.
set -euo pipefail
source=$1
{
    echo games/quiblet
    echo share/man/man6/quiblet.6.gz
    echo share/applications/quiblet.desktop
    echo share/metainfo/org.example.quiblet.metainfo.xml
    echo share/icons/hicolor/scalable/apps/quiblet.svg
    for size in 48 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/quiblet.png"; done
    echo share/doc/quiblet/copyright
    echo share/doc/quiblet/changelog.gz
    echo share/doc/quiblet/demo-pictures.md
    (cd "$source/docs/screenshots" && find . -type f -name '*.png' | sed 's|^\./|share/quiblet/screenshots/|')
    (cd "$source/demo" && find . -type f ! -name LICENSES.md ! -name GPL-2.txt | sed 's|^\./|share/quiblet/demo/|')
} | LC_ALL=C sort
