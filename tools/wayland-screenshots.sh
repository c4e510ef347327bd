#!/usr/bin/env bash
# The title page on the two Wayland compositors the tests run, for people to look at: under
# weston, with the frame the program draws itself; under sway, with the frame sway draws.
# Runs the two tests that take these pictures and puts them in docs/wayland/.
#
#   tools/wayland-screenshots.sh [build-folder]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shots="$build/tests/wayland/screenshots"
out="$root/docs/wayland"

cmake --build "$build" --target corvalina_wayland_tests -j2 >/dev/null
"$build/tests/wayland/corvalina_wayland_tests" \
  --gtest_filter='OnWayland.TheWindowDrawsItsClassicFrameWithTheCaption:OnSway.TheCompositorDrawsTheFrameAndTheClientAreaIsAsOnX11' \
  >/dev/null
mkdir -p "$out"
# The tests write their pictures uncompressed; grim's (sway) come compressed.
python3 - "$shots/OnWayland-TheWindowDrawsItsClassicFrameWithTheCaption-title-page-with-frame.png" \
  "$out/weston-title-page.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
chunks, at, pixels = [], 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    at += 12 + length
    if kind == b"IDAT":
        pixels += body
    elif kind != b"IEND":
        chunks.append((kind, body))
chunks += [(b"IDAT", zlib.compress(zlib.decompress(pixels), 9)), (b"IEND", b"")]
with open(sys.argv[2], "wb") as png:
    png.write(data[:8])
    for kind, body in chunks:
        png.write(struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body)))
PY
cp "$shots/sway-title-page-with-server-frame.png" "$out/sway-title-page.png"
echo "$out/weston-title-page.png"
echo "$out/sway-title-page.png"
