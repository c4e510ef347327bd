#!/usr/bin/env bash
# Shows the trick where there is no display: runs Corvalina on a private Xvfb, walks it
# through the title page and the three pages, saves a PNG screenshot of each and prints
# their paths. Everything it starts is stopped before it returns.
#
#   tools/show-trick-on-xvfb.sh [build-folder] [folder-for-the-screenshots]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shots="${2:-$build/trick-screenshots}"

if ! command -v Xvfb >/dev/null; then
  echo "show-trick-on-xvfb: Xvfb is missing; run setup.sh first" >&2
  exit 1
fi
cmake --build "$build" --target Corvalina corvalina_show_trick -j2 >/dev/null
"$build/tools/show-trick/corvalina_show_trick" "$build/app/Corvalina" "$shots"
