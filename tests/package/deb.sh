#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it without changing the
# machine: its control fields with the libraries it needs, its file list, that apt would
# install it here, and that the program unpacked from it starts (offscreen).
set -euo pipefail
cpack_command=$1
build=$2
demo=$3
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

"$cpack_command" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(find "$work/out" -maxdepth 1 -name 'quiblet_*.deb')
[ "$(echo "$deb" | wc -l)" -eq 1 ] && [ -n "$deb" ] || fail "no single package: $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quiblet ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Version)" ] && [ -n "$(field Maintainer)" ] || fail "no version or maintainer"
depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 libjpeg62-turbo libstdc++6 \
    qt6-translations-l10n fonts-liberation2; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done

# Every file below /usr, and exactly the files of an install.
listed=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}')
echo "$listed" | grep -v '^\./usr/' && fail "files outside /usr"
diff -u <("$here/expected-files.sh" "$demo") <(echo "$listed" | sed 's|^\./usr/||' | LC_ALL=C sort) ||
    fail "the package's files differ from the expected ones"

# apt only simulates: it resolves the dependencies against this machine and changes nothing.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt"; }
grep -q '^Inst quiblet ' "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt would not install it"; }

dpkg-deb --extract "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/quiblet.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.example.quiblet.metainfo.xml" >/dev/null

# The unpacked program starts and waits in its settings window after the splash.
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="" QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/quiblet" >"$work/out.log" 2>&1 &
game_pid=$!
sleep 4
kill -0 "$game_pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the unpacked program did not keep running"; }
echo "package: $(basename "$deb") with its dependencies and files; the program starts"
