#!/usr/bin/env bash
# Sets up, builds and runs the program on the current display. With no display it
# shows the trick on a virtual one instead and saves a screenshot of every page.
# Only what running needs is installed and built: no tests, no benchmarks (./test.sh
# adds them to the same build folder).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh running
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALINA_TESTS=OFF -DCORVALINA_BENCH=OFF
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cmake --build "$build" -j"$(nproc)" --target Corvalina
  exec "$build/app/Corvalina"
fi
echo "run.sh: no display${DISPLAY:+ at $DISPLAY}; showing the trick on a virtual display instead."
exec tools/show-trick-on-xvfb.sh "$build"
