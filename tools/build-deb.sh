#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own: a build of its own with the flags of
# dpkg-buildflags (optimisation, debug information for strip to remove, every hardening
# feature), the shared C++ runtime (so that its security updates reach the program), no tests,
# then CPack. Prints the package's path.
#
#   tools/build-deb.sh [build-folder]      (default: build-deb)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./setup.sh packaging
build=${1:-build-deb}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake takes no CPPFLAGS, which is where dpkg puts _FORTIFY_SOURCE; build type None adds
# nothing of CMake's own to them.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCORVALINA_TESTS=OFF -DCORVALINA_BENCH=OFF \
  -DCORVALINA_STATIC_CXX_RUNTIME=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j2
cpack --config "$build/CPackConfig.cmake" -B "$build" >/dev/null
ls "$build"/*.deb
