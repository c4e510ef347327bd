#!/usr/bin/env bash
# Builds the modal-loop benchmark's two forms in the web build, runs each in Node three
# times and prints the time per trick beside each form's .wasm size, raw and gzipped.
#   bench/web/modal-loop.sh [tricks]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export NODE_PATH=/usr/share/nodejs
[ -f build-web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build --preset web --target modal_loop_steps modal_loop_asyncify >/dev/null
for form in steps asyncify; do
  wasm=build-web/bench/web/modal_loop_$form.wasm
  echo "$form: $(stat -c %s "$wasm") bytes of WebAssembly, $(gzip -9 -c "$wasm" | wc -c) gzipped"
  # This Emscripten predates the fetch of Node 18 and later, which cannot read a plain path.
  for run in 1 2 3; do node --no-experimental-fetch "build-web/bench/web/modal_loop_$form.js" "${1:-200}"; done
done
