#!/usr/bin/env bash
# Installs every Debian package the project needs; safe to run again. As root it runs apt-get;
# otherwise it prints the one command to run and stops. "--bench" adds the tools that the
# decoder comparison script measures against.
set -euo pipefail

packages=(
    g++ clang cmake ninja-build pkg-config python3
    libsdl2-dev libx11-dev libxcomposite-dev libxrandr-dev libjpeg62-turbo-dev libjpeg-turbo-progs libpng-dev
    libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation
    libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
    xvfb xserver-xephyr xdotool x11-utils x11-apps imagemagick openbox python3-pil groff
)
if [[ "${1:-}" == "--bench" ]]; then
    packages+=(libvips-tools)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
