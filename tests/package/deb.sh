#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it without changing the
# machine: its control fields with the libraries it needs, its file list, lintian without
# an error or a warning, the program's hardening, that apt would install it here, and that
# the program unpacked from it starts (offscreen).
set -euo pipefail
cpack_command=$1
build=$2
source=$3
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
diff -u <("$here/expected-files.sh" "$source") <(echo "$listed" | sed 's|^\./usr/||' | LC_ALL=C sort) ||
    fail "the package's files differ from the expected ones"

# Lintian as Debian's archive runs it, with the pedantic notes too: an error or a warning
# fails, and the notes are shown.
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
grep '^[IPXO]: ' "$work/lintian.log" | sed 's/^/lintian note: /' || true

# The copyright file in Debian's machine-readable format: every licence named for some
# files has its text, either right there or in a paragraph of its own.
dpkg-deb --extract "$deb" "$work/root"
copyright=$work/root/usr/share/doc/quiblet/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
unexplained=$(awk 'BEGIN { RS = ""; FS = "\n" }
    $1 ~ /^Files:/ {
        for (i = 1; i <= NF; i++)
            if ($i ~ /^License:/ && $(i + 1) !~ /^ /) { name = $i; sub(/^License: */, "", name); used[name] = 1 }
    }
    $1 ~ /^License:/ { name = $1; sub(/^License: */, "", name); given[name] = 1 }
    END { for (name in used) if (!(name in given)) print name }' "$copyright")
[ -z "$unexplained" ] || fail "licences without their text in the copyright file: $unexplained"

# The program is stripped, without the compiler's notes, and hardened: position
# independent, its relocations read-only from the start (RELRO with BINDNOW), a stack
# protector and checked string and memory functions.
program=$work/root/usr/games/quiblet
headers=$(readelf --wide --file-header --program-headers --section-headers --dynamic "$program")
symbols=$(readelf --wide --dyn-syms "$program")
grep -q 'Type: *DYN' <<<"$headers" || fail "not a position-independent executable"
grep -q 'GNU_RELRO' <<<"$headers" || fail "no RELRO"
grep -q 'BIND_NOW' <<<"$headers" || fail "no BINDNOW"
grep -q '\.symtab' <<<"$headers" && fail "not stripped"
grep -q '\.comment' <<<"$headers" && fail "a .comment section"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -q '__[a-z0-9_]*_chk@' <<<"$symbols" || fail "no checked (fortified) functions"

# apt only simulates: it resolves the dependencies against this machine and changes nothing.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt"; }
grep -q '^Inst quiblet ' "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt would not install it"; }

desktop-file-validate "$work/root/usr/share/applications/quiblet.desktop"
grep -qx 'Exec=/usr/games/quiblet' "$work/root/usr/share/applications/quiblet.desktop" ||
    fail "the desktop entry does not start /usr/games/quiblet"
appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/org.example.quiblet.metainfo.xml" >/dev/null

# The unpacked program starts and waits in its settings window after the splash.
mkdir "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="" QT_QPA_PLATFORM=offscreen \
    "$program" >"$work/out.log" 2>&1 &
game_pid=$!
sleep 4
kill -0 "$game_pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the unpacked program did not keep running"; }
echo "package: $(basename "$deb") with its dependencies and files, lintian clean, hardened; the program starts"
