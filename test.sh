#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, integration, the random soak, memcheck and
# end-to-end on Xvfb), then the Windows build's tests under Wine.
#
#   ./test.sh              the normal build, in build/, then the Windows build (the windows
#                          preset) in build-windows/ with its setup program, its tests under
#                          Wine, and Corvalina.exe and the setup program driven under Wine on
#                          Xvfb from the normal build
#   ./test.sh --sanitize   the same suite built by clang with AddressSanitizer and Undefined-
#                          BehaviorSanitizer, in build-asan/ (memcheck is left out: it cannot
#                          run instrumented programs); CI so builds with both compilers
#
# Warnings are errors here, and so in CI; the build itself leaves that to whoever builds.
# To run tests of the sanitizer build by hand, export the two variables set below.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
build=${BUILD_DIR:-build}
options=()
sanitize=false
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=true
  build=${BUILD_DIR:-build-asan}
  # -O1 and line tables only: half the build time of -O2 -g, reports still name the lines.
  options+=(-DCMAKE_CXX_COMPILER=clang++ -DCORVALINA_SANITIZE=ON -DCORVALINA_BENCH=OFF
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1")
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${options[@]}" ${CMAKE_ARGS:-}
cmake --build "$build" -j"$(nproc)"
# Corvalina.exe under Wine is driven from this build once the Windows build has made it.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 -LE wine

# The Windows build runs this build's layout compiler and embedder instead of making its own.
if ! $sanitize; then
  windows=${BUILD_DIR:+$BUILD_DIR-windows}
  windows=${windows:-build-windows}
  cmake --preset windows -B "$windows" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCORVALINA_HOST_BUILD="$(realpath "$build")"
  cmake --build "$windows" -j"$(nproc)"
  ctest --test-dir "$windows" --output-on-failure -j"$(nproc)" --timeout 300

  # The setup program the Windows build made (its default target), the newest if several.
  installer=$(ls -t "$windows"/Corvalina-*-setup.exe | head -n 1)
  cmake -S . -B "$build" -DCORVALINA_WINDOWS_EXE="$(realpath "$windows")/app/Corvalina.exe" \
    -DCORVALINA_WINDOW_LIST_EXE="$(realpath "$windows")/tests/wine/window_list.exe" \
    -DCORVALINA_WINDOWS_INSTALLER="$(realpath "$installer")"
  cmake --build "$build" -j"$(nproc)" --target corvalina_wine_tests
  ctest --test-dir "$build" --output-on-failure --timeout 600 -L wine
fi
