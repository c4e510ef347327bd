#!/usr/bin/env bash
# Installs the Debian packages that one or more kinds of work need; touches apt only when one
# is missing. A newcomer who only builds and runs the program gets the smallest set.
#
#   ./setup.sh [profile ...]     (default: running)
#
#   running     build the program and run it, on a display or on Xvfb (./run.sh)
#   testing     every Linux test: GoogleTest, the end-to-end tests' window manager, fonts
#               and locale, memcheck, the clang sanitizer build, the package's checkers,
#               Wayland compositors (weston inside Xvfb, sway headless with grim for its
#               pictures and wtype for its keys) and another Wayland client,
#               the screen-reader test (an accessibility bus, pyatspi, xdotool)
#   windows     the mingw-w64 cross build and its tests under Wine
#   packaging   the Debian package (tools/build-deb.sh)
#   web         the web page (cmake --preset web, tools/web/serve.sh)
#   web-tests   the web page's tests in Chromium
#   all         every profile
set -euo pipefail

# What compiling the program needs; every profile that builds starts from it. Without the
# Wayland ones the program still builds, for X11 alone; without libsystemd, without serving
# screen readers.
build=(g++ cmake make pkg-config libx11-dev libfreetype-dev libfontconfig-dev
  libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev libsystemd-dev)

# The presets build with Ninja; ./run.sh and a plain configure with make.
presets=(ninja-build)

declare -A profiles
profiles[running]="${build[*]}
  fonts-wine fonts-comic-neue fonts-dejavu-core
  xvfb x11-utils libxtst-dev"
# libclang-rt-dev follows Debian's default clang, whichever version that is.
profiles[testing]="${profiles[running]} ${presets[*]}
  googletest libgtest-dev libxdamage-dev
  fonts-urw-base35 python3-fonttools openbox locales x11-xkb-utils
  valgrind clang libclang-rt-dev
  dpkg-dev file lintian appstream desktop-file-utils
  weston wl-clipboard sway grim wtype
  dbus-daemon at-spi2-core python3-pyatspi xdotool"
# The cross build runs the host's layout compiler; its tests build GoogleTest from source and
# run under Wine on an Xvfb of their own.
profiles[windows]="${build[*]} ${presets[*]}
  g++-mingw-w64-x86-64-posix wine wine64 googletest xvfb fonts-wine
  nsis liblnk-utils"
# CPack's Debian generator reads the program's libraries with file and dpkg-shlibdeps.
profiles[packaging]="${build[*]} dpkg-dev file"
# The web page: Emscripten, FreeType's source package (dpkg-dev unpacks it), the faces it
# carries and fontTools to cut them down; its tests:
# Chromium, driven from Node.js by the npm packages that tests/web/package-lock.json pins.
profiles[web]="${build[*]} ${presets[*]} emscripten dpkg-dev python3-fonttools fonts-wine fonts-comic-neue fonts-dejavu-core"
profiles[web-tests]="${profiles[web]} chromium nodejs"

chosen=("$@")
((${#chosen[@]})) || chosen=(running)
[ "${chosen[*]}" = all ] && chosen=(running testing windows packaging web web-tests)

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

# The web page's FreeType comes from Debian's source package, and its tests' driver from npm
# at the versions the lock file pins (no browser download: the tests use Debian's Chromium).
if [[ " ${chosen[*]} " == *" web "* || " ${chosen[*]} " == *" web-tests "* ]]; then
  tools/web/freetype-source.sh
fi
if [[ " ${chosen[*]} " == *" web-tests "* ]]; then
  # node_modules keeps a copy of the lock it was installed from, so a changed lock reinstalls.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-from-lock 2>/dev/null; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
    cp tests/web/package-lock.json tests/web/node_modules/.installed-from-lock
  fi
fi
