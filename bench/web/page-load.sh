#!/usr/bin/env bash
# Builds the web page and its floor, then measures both in Chromium (page-load.mjs).
#   bench/web/page-load.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
./setup.sh web-tests
[ -f build-web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build --preset web --target Corvalina floor_page >/dev/null
node bench/web/page-load.mjs "$@"
