#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when some are missing,
# so that a repeated call costs next to nothing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-translations-l10n libjpeg62-turbo-dev libsdl2-dev
    libwebp-dev libheif-dev qt6-image-formats-plugins
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 xvfb xdotool x11-apps x11-utils wmctrl imagemagick jwm python3
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils openbox
    libxcb-damage0-dev libxcb-xtest0-dev
    clang libclang-rt-14-dev clang-format
    libreoffice-calc-nogui
    desktop-file-utils appstream dpkg-dev file librsvg2-bin lintian binutils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
