#!/usr/bin/env bash
# Installs the Debian packages that one or more kinds of work need; touches apt only when one
# is missing. A newcomer who only builds and runs the program gets the smallest set.
#
#   ./setup.sh [profile ...]     (default: running)
#
#   running     build the program and run it, on a display or on Xvfb (./run.sh)
#   testing     every Linux test: GoogleTest, the end-to-end tests' window manager, fonts
#               and locale, memcheck, the clang sanitizer build, the package's checkers,
#               the screen-reader test (an accessibility bus and pyatspi)
#   windows     the mingw-w64 cross build and its tests under Wine
#   packaging   the Debian package (tools/build-deb.sh)
#   all         every profile
set -euo pipefail

# What compiling the program needs; every profile that builds starts from it.
build=(g++ cmake make pkg-config libx11-dev libfreetype-dev libfontconfig-dev libsystemd-dev)

declare -A profiles
profiles[running]="${build[*]}
  fonts-wine fonts-comic-neue fonts-dejavu-core
  xvfb x11-utils libxtst-dev"
# libclang-rt-dev follows Debian's default clang, whichever version that is.
profiles[testing]="${profiles[running]}
  googletest libgtest-dev libxdamage-dev
  fonts-urw-base35 python3-fonttools openbox locales x11-xkb-utils
  valgrind clang libclang-rt-dev
  dpkg-dev file lintian appstream desktop-file-utils
  dbus-daemon at-spi2-core python3-pyatspi"
# The cross build runs the host's layout compiler; its tests build GoogleTest from source and
# run under Wine on an Xvfb of their own.
profiles[windows]="${build[*]}
  g++-mingw-w64-x86-64-posix wine wine64 googletest xvfb fonts-wine
  nsis liblnk-utils"
# CPack's Debian generator reads the program's libraries with file and dpkg-shlibdeps.
profiles[packaging]="${build[*]} dpkg-dev file"

chosen=("$@")
((${#chosen[@]})) || chosen=(running)
[ "${chosen[*]}" = all ] && chosen=(running testing windows packaging)

packages=()
for profile in "${chosen[@]}"; do
  if [ -z "${profiles[$profile]+set}" ]; then
    echo "setup: no profile '$profile' (profiles: ${!profiles[*]} all)" >&2
    exit 2
  fi
  # Word splitting is wanted: each profile is a list of names.
  # shellcheck disable=SC2206
  packages+=(${profiles[$profile]})
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
