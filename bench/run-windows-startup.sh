#!/usr/bin/env bash
# Builds what the Windows start-up benchmark needs and runs it: Corvalina.exe and the Win32
# floor from the Windows build, the benchmark itself from the Linux one, in a Wine prefix of
# its own under the Linux build.
#
#   bench/run-windows-startup.sh [<linux-build> [<windows-build> [runs]]]
#
# The Linux build defaults to build/, the Windows one to build-windows/ (the windows preset's);
# either is configured here when it does not exist yet.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=$(realpath -m "${1:-build}")
windows=$(realpath -m "${2:-build-windows}")
runs=${3:-15}

[ -f "$linux/CMakeCache.txt" ] || cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$linux" -j2 --target corvalina_wine_startup_bench layoutc embed
# The windows preset leaves the benchmarks out; the floor is one of them.
if [ ! -f "$windows/CMakeCache.txt" ]; then
  cmake --preset windows -B "$windows" -DCORVALINA_HOST_BUILD="$linux" -DCORVALINA_BENCH=ON
else
  cmake "$windows" -DCORVALINA_BENCH=ON >/dev/null
fi
cmake --build "$windows" -j2 --target Corvalina floor_window_win32

exec "$linux/bench/corvalina_wine_startup_bench" "$linux/bench/wine-prefix" \
  "$windows/app/Corvalina.exe" "$windows/bench/floor_window_win32.exe" "$runs"
