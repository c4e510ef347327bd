#!/usr/bin/env bash
# Runs a Windows program of the tests under Wine in the tests' prefix, with its exit code.
#
#   tests/windows/wine-run.sh <prefix-dir> <program.exe> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
shift
exec wine "$@"
