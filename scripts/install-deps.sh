#!/usr/bin/env bash
# Installs what building, testing and running need on Debian 12 (as root). Skips apt when
# everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-qpa-plugins libx11-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool x11-xserver-utils x11-utils xclip openbox fonts-liberation2 fontconfig locales
    poppler-utils imagemagick xdg-utils cups printer-driver-cups-pdf ghostscript
    desktop-file-utils appstream librsvg2-bin
    qt6-wayland weston dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Locales the regional-settings tests switch to, and two whose texts are not UTF-8.
wanted=(en_US.UTF-8 en_CA.UTF-8 fr_CA.UTF-8 de_DE.UTF-8 ru_RU.KOI8-R ja_JP.EUC-JP)
have() { # NAME: locale -a spells the charset in lower case without dashes
    local name=${1%%.*} charset=${1#*.}
    charset=${charset//-/}
    locale -a 2>/dev/null | grep -qix "${name}\.${charset}"
}
need_gen=0
for l in "${wanted[@]}"; do
    have "$l" || need_gen=1
done
if ((need_gen)); then
    for l in "${wanted[@]}"; do
        sed -i -E "s/^# *(${l//./\\.} [A-Z0-9-]+)$/\1/" /etc/locale.gen
    done
    locale-gen >/dev/null
fi
