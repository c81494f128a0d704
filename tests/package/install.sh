#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: exactly the
# expected files, a valid desktop entry that starts the installed program, valid AppStream
# metainfo whose screenshots are the installed ones, and the icon's sizes.
set -euo pipefail
cmake_command=$1
build=$2
source=$3
here=$(dirname "$(readlink -f "$0")")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null
diff -u <("$here/expected-files.sh" "$source") <(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files differ from the expected ones"

entry=$prefix/share/applications/quiblet.desktop
desktop-file-validate "$entry"
# The full path, since root's search path has no games folder.
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=$prefix/games/quiblet" ] || fail "desktop entry: $exec_line"
[ -x "$prefix/games/quiblet" ] || fail "no program at $prefix/games/quiblet"

metainfo=$prefix/share/metainfo/org.example.quiblet.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo: no licence"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo: no content rating"
# Every screenshot the metainfo names by its public address is installed, in the size given.
images=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo") || fail "metainfo: no screenshots"
while read -r image; do
    url=$(sed 's|.*>\(.*\)</image>|\1|' <<<"$image")
    width=$(sed 's|.* width="\([0-9]*\)".*|\1|' <<<"$image")
    height=$(sed 's|.* height="\([0-9]*\)".*|\1|' <<<"$image")
    [[ "$url" == https://quiblet.example.org/screenshots/* ]] || fail "screenshot outside the project's home: $url"
    file "$prefix/share/quiblet/screenshots/${url##*/}" | grep -q "PNG image data, $width x $height" ||
        fail "screenshot ${url##*/} not installed as a $width x $height PNG"
done <<<"$images"

for size in 48 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/quiblet.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size} pixel icon is not a ${size} x ${size} PNG"
done
echo "install: the expected files, valid desktop entry and metainfo with its screenshots"
