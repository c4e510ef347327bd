#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, integration, the random soak, memcheck and
# end-to-end on Xvfb), then the web page's in Chromium and the Windows build's under Wine. The builds and the test
# selections are the presets of CMakePresets.json.
#
#   ./test.sh              the default preset (GCC) in build/, then the windows preset in
#                          build-windows/ with its setup program, its tests under Wine, and
#                          Corvalina.exe and the setup program driven under Wine on Xvfb from
#                          the default build
#   ./test.sh --sanitize   the sanitize preset (clang, AddressSanitizer and UndefinedBehavior-
#                          Sanitizer) in build-asan/ (memcheck is left out: it cannot run
#                          instrumented programs)
#   ./test.sh --windows    only the Windows part, on an existing default build
#   ./test.sh --web        only the web page's part, on an existing default build
#
# CMAKE_ARGS adds to the configure step. While changing code, the quick lane is faster:
# `ctest --preset quick` (in-process tests) and `ctest --preset xvfb` (everything on Xvfb).
set -euo pipefail
cd "$(dirname "$0")"

build() {
  local preset=$1
  shift
  # A folder that make built, before the presets chose Ninja, is configured afresh.
  local folder
  case $preset in default) folder=build ;; sanitize) folder=build-asan ;; *) folder=build-$preset ;; esac
  if [ -f "$folder/Makefile" ] && [ ! -f "$folder/build.ninja" ]; then set -- --fresh "$@"; fi
  cmake --preset "$preset" ${CMAKE_ARGS:-} "$@"
  cmake --build --preset "$preset"
}

# The Windows build runs the default build's layout compiler and embedder instead of making its own.
build_windows() {
  build windows -DCORVALINA_HOST_BUILD="$PWD/build"
}

# The web page runs the default build's layout compiler and embedder too. Its tests' one
# program is the platform contract on a page.
build_web() {
  build web -DCORVALINA_HOST_BUILD="$PWD/build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCORVALINA_TESTS=ON
  cmake --build --preset web --target browser_contract_tests
}

# The page in Chromium, against the default build's pictures of the pages.
test_web() {
  cmake -S . -B build -DCORVALINA_WEB_PAGE="$PWD/build-web/Corvalina" -DCORVALINA_WEB_CONTRACT="$PWD/build-web/contract"
  ctest --test-dir build --output-on-failure -L web
}

# Corvalina.exe and its setup program are driven under Wine from the default build.
test_windows() {
  ctest --preset windows

  # The setup program the Windows build made (its default target), the newest if several.
  local installer
  installer=$(ls -t build-windows/Corvalina-*-setup.exe | head -n 1)
  cmake -S . -B build -DCORVALINA_WINDOWS_EXE="$PWD/build-windows/app/Corvalina.exe" \
    -DCORVALINA_WINDOW_LIST_EXE="$PWD/build-windows/tests/wine/window_list.exe" \
    -DCORVALINA_WINDOWS_INSTALLER="$PWD/$installer"
  cmake --build build -j2 --target corvalina_wine_tests
  ctest --test-dir build --output-on-failure --timeout 600 -L wine
}

case "${1:-}" in
  --sanitize)
    ./setup.sh testing
    build sanitize
    ctest --preset sanitize
    ;;
  --windows)
    ./setup.sh testing windows
    build_windows
    test_windows
    ;;
  --web)
    ./setup.sh testing web-tests
    build_web
    test_web
    ;;
  "")
    ./setup.sh testing
    # What the Windows build and the web page need (Wine, mingw-w64, Emscripten, Chromium)
    # installs while the Linux build compiles: the one waits on the disk, the other on the
    # processors. The package's tools are among the testing profile's.
    mkdir -p build
    ./setup.sh windows web-tests >build/setup-windows-web.log 2>&1 &
    more_setup=$!
    build default
    more_installed=0
    wait "$more_setup" || more_installed=$?
    cat build/setup-windows-web.log
    ((more_installed == 0)) || exit "$more_installed"
    # The Windows build and the web page compile while the Linux tests run: they mostly wait
    # on X servers and child programs, and the builds' low priority leaves them the
    # processors they ask for.
    (
      renice -n 10 "$BASHPID" >/dev/null
      build_windows
      build_web
    ) >build/windows-build.log 2>&1 &
    windows_build=$!
    linux_tests=0
    ctest --preset default || linux_tests=$?
    windows_built=0
    wait "$windows_build" || windows_built=$?
    cat build/windows-build.log
    ((linux_tests == 0)) || exit "$linux_tests"
    ((windows_built == 0)) || exit "$windows_built"
    test_web
    test_windows
    ;;
  *)
    echo "usage: ./test.sh [--sanitize | --windows | --web]" >&2
    exit 2
    ;;
esac
