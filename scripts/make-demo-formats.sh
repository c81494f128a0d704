#!/usr/bin/env bash
# Writes the demo pictures in the formats beside JPEG and BMP from our own demo pictures:
# a close-up (the middle 60 %) of one picture for each format, so that no picture shows
# twice in the demo folder. Each keeps the licence of the picture it was made from
# (demo/LICENSES.md). Needs ImageMagick 6 with libpng, libwebp, libheif and libtiff, as
# Debian 12 has it; run from the project's root.
set -euo pipefail
cd "$(dirname "$0")/.."

closeUp() {
    convert "demo/$1" -gravity center -crop 60%x60%+0+0 +repage -strip "${@:3}" "demo/$2"
}

closeUp Katze.jpg Katze-nah.png
closeUp Kaffee.jpg Kaffee-nah.webp -quality 85
closeUp Pusteblume.jpg Pusteblume-nah.heic -quality 80
closeUp Feige.jpg Feige-nah.avif -resize '800x800>' -quality 70
closeUp Hunde.jpg Hunde-nah.tif -resize '640x640>' -compress zip
closeUp Biene.jpg Biene-nah.gif -resize '640x640>' -colors 256
