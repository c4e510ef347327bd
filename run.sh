#!/usr/bin/env bash
# Sets up, builds and runs the program on the current display. With no display it
# shows the trick on a virtual one instead and saves a screenshot of every page.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target Corvalina
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$build/app/Corvalina"
fi
echo "run.sh: no display${DISPLAY:+ at $DISPLAY}; showing the trick on a virtual display instead."
exec tools/show-trick-on-xvfb.sh "$build"
