#!/usr/bin/env bash
# The Debian package really installed on this machine: a first game of /usr/games/quiblet in
# a real X window under Xvfb as root and as an ordinary user, each keeping its settings in
# its own configuration folder and nothing in /usr/games, then a purge that leaves the
# system's folders exactly as they were (the file lists before and after are compared).
# It changes the machine for its run, so it needs root and a machine without the package;
# otherwise it is skipped.
set -euo pipefail

cpack_command=$1
build=$(readlink -f "$2")
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root"
    exit 77
fi
# One such run at a time on a machine, whichever build folder it comes from.
exec 9>/run/lock/quiblet-system-install
flock 9
if dpkg-query -W -f='${Status}' quiblet 2>/dev/null | grep -q 'ok installed'; then
    echo "skipped: the package is already installed here"
    exit 77
fi
# Settings files that a faulty program leaves beside itself are taken away at the end, so
# none may be there before.
strays=(/usr/games/quiblet.ini /usr/bin/quiblet.ini)
for stray in "${strays[@]}"; do
    if [ -e "$stray" ]; then
        echo "skipped: $stray is there already"
        exit 77
    fi
done
source "$(dirname "$0")/lib.sh"

# The folders a package may touch, less dpkg's and apt's own records of it.
system_files() {
    local folders=() folder
    for folder in /usr /etc /opt /srv /var/lib /var/games; do
        [ -d "$folder" ] && folders+=("$folder")
    done
    find "${folders[@]}" -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt \) -prune -o -print |
        LC_ALL=C sort
}

"$cpack_command" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(find "$work/out" -maxdepth 1 -name 'quiblet_*.deb')
system_files >"$work/before"

installed=""
purge() {
    [ -n "$installed" ] && dpkg --purge quiblet >"$work/purge.log" 2>&1
    installed=""
}
trap 'purge || true; rm -f "${strays[@]}"; cleanup' EXIT
installed=yes
dpkg --install "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg --install"; }

start_xvfb 1280x1024
# The work folder must be open to the ordinary user, whose home lies in it.
chmod 755 "$work"

run=root
first_run /usr/games/quiblet /usr/share/quiblet/demo "$work/root/home/.config/quiblet/quiblet.ini"

run=user
mkdir -p "$work/user/home" "$work/user/elsewhere"
chown -R nobody:nogroup "$work/user"
first_run /usr/games/quiblet /usr/share/quiblet/demo "$work/user/home/.config/quiblet/quiblet.ini" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups
[ "$(stat -c %U "$work/user/home/.config/quiblet/quiblet.ini")" = nobody ] ||
    fail "the user's settings file belongs to $(stat -c %U "$work/user/home/.config/quiblet/quiblet.ini")"

# What an earlier version, run as root, left beside its program goes with the purge too.
printf '%s\r\n' /usr/share/quiblet/demo/Uhr.jpg 0 0 0 5 0 Arial 24 255 16777215 >/usr/bin/quiblet.ini
purge || { cat "$work/purge.log" >&2; fail "dpkg --purge"; }
[ -e /usr/bin/quiblet.ini ] && fail "the purge left /usr/bin/quiblet.ini"
system_files >"$work/after"
diff -u "$work/before" "$work/after" >&2 || fail "the purge left the system's folders changed"
echo "system install: installed, a first game as root and as a user, purged without a trace"
