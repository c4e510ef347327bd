#!/usr/bin/env bash
# Installs every Debian package the project needs; touches apt only when one is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libx11-dev libxext-dev libxtst-dev libxdamage-dev
  libfreetype-dev libfontconfig-dev
  fonts-wine fonts-comic-neue fonts-dejavu-core fonts-urw-base35 python3-fonttools
  googletest libgtest-dev
  xvfb xdotool x11-utils openbox
  locales
  valgrind clang libclang-rt-14-dev
  dpkg-dev lintian appstream desktop-file-utils
  g++-mingw-w64-x86-64-posix wine wine64
  nsis liblnk-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
