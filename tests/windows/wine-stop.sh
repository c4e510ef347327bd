#!/usr/bin/env bash
# Stops the wineserver of a test prefix (and any program still running in it).
#
#   tests/windows/wine-stop.sh <prefix-dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
wineserver -k 2>/dev/null || true
