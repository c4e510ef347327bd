#!/usr/bin/env bash
# Unpacks Debian's source package of FreeType (the version the Linux build links, with
# Debian's patches) into .deps/freetype, for the web build. Source packages come through apt
# from the machine's own sources: a deb-src entry is made from a copy of its debian.sources.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dest=$root/.deps/freetype
[ -f "$dest/CMakeLists.txt" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
  sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || { echo "freetype-source: no $sources to make a deb-src entry from" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo tee /etc/apt/sources.list.d/corvalina-deb-src.sources >/dev/null
  $sudo apt-get update -qq
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -qq freetype >/dev/null 2>&1) || {
  echo "freetype-source: apt-get source freetype failed (dpkg-dev and a deb-src entry are needed)" >&2
  exit 1
}
unpacked=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'freetype-*' | head -1)
[ -n "$unpacked" ] && [ -f "$unpacked/CMakeLists.txt" ] || { echo "freetype-source: no FreeType source unpacked" >&2; exit 1; }
mkdir -p "$root/.deps"
mv "$unpacked" "$dest"
echo "freetype-source: $(basename "$unpacked") in $dest"
