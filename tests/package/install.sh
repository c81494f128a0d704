#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: exactly the
# expected files, a valid desktop entry and valid AppStream metainfo.
set -euo pipefail
cmake_command=$1
build=$2
demo=$3
here=$(dirname "$(readlink -f "$0")")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null
diff -u <("$here/expected-files.sh" "$demo") <(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) ||
    { echo "FAILED: the installed files differ from the expected ones" >&2; exit 1; }
desktop-file-validate "$prefix/share/applications/quiblet.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.quiblet.metainfo.xml"
for size in 48 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/quiblet.png" | grep -q "PNG image data, $size x $size" ||
        { echo "FAILED: the ${size} pixel icon is not a ${size} x ${size} PNG" >&2; exit 1; }
done
echo "install: the expected files, valid desktop entry and metainfo"
