#!/usr/bin/env bash
# Installs the Debian packages the project needs; safe to run again. As root it runs apt-get;
# otherwise it prints the one command to run and stops. Without options: what building and
# running the program need. "--tests" adds the test and benchmark tools; "--bench" adds those
# and the tools that the decoder comparison script measures against.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config python3
    libsdl2-dev libx11-dev libxext-dev libxcomposite-dev libxrandr-dev libxinerama-dev
    libjpeg62-turbo-dev libpng-dev libfreetype-dev libfontconfig-dev libpam0g-dev
    fonts-dejavu-core fonts-liberation
    libheif-dev libwebp-dev libtiff-dev libgif-dev
)
tests=(
    clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xserver-xephyr xdotool x11-utils x11-apps imagemagick openbox python3-pil
    xscreensaver xsecurelock x11-xserver-utils weston xwayland xserver-xorg-video-dummy
    libpam-wrapper
    groff man-db dpkg-dev desktop-file-utils
    libheif-examples libavif-bin webp libimage-exiftool-perl
)
bench=(libjpeg-turbo-progs imagemagick libvips-tools)
for option in "$@"; do
    case $option in
        --tests) packages+=("${tests[@]}") ;;
        --bench) packages+=("${tests[@]}" "${bench[@]}") ;;
        *)
            echo "usage: $0 [--tests] [--bench]" >&2
            exit 2
            ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi
# A package named by two sets is asked for once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

if [[ $(id -u) -ne 0 ]]; then
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
