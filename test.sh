#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, integration, the random soak, memcheck and
# end-to-end on Xvfb), then the Windows build's tests under Wine. The builds and the test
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
#
# CMAKE_ARGS adds to the configure step. While changing code, the quick lane is faster:
# `ctest --preset quick` (in-process tests) and `ctest --preset xvfb` (everything on Xvfb).
set -euo pipefail
cd "$(dirname "$0")"

linux() {
  local preset=$1
  cmake --preset "$preset" ${CMAKE_ARGS:-}
  cmake --build --preset "$preset"
  # Corvalina.exe under Wine is driven from the default build once the Windows build has made it.
  ctest --preset "$preset"
}

# The Windows build runs the default build's layout compiler and embedder instead of making its own.
windows() {
  cmake --preset windows -DCORVALINA_HOST_BUILD="$PWD/build" ${CMAKE_ARGS:-}
  cmake --build --preset windows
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
    linux sanitize
    ;;
  --windows)
    ./setup.sh testing windows
    windows
    ;;
  "")
    ./setup.sh testing windows packaging
    linux default
    windows
    ;;
  *)
    echo "usage: ./test.sh [--sanitize | --windows]" >&2
    exit 2
    ;;
esac
