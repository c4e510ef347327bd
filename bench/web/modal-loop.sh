#!/usr/bin/env bash
# Weighs the two ways of making the information box modal on a host that never blocks: the
# host stepping the loop (the page's way) against the desktop's blocking loops under Asyncify.
# Asyncify needs the exceptions made in JavaScript, so both forms are compared in a build of
# their own with those (build-web-jsexceptions/); the page's own build (the engine's exceptions)
# runs the steps form too. Each form runs in Node three times; sizes are of its .wasm.
#   bench/web/modal-loop.sh [tricks]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export NODE_PATH=/usr/share/nodejs
[ -f build-web/CMakeCache.txt ] || cmake --preset web >/dev/null
[ -f build-web-jsexceptions/CMakeCache.txt ] ||
  cmake --preset web -B build-web-jsexceptions -DCORVALINA_WEB_JS_EXCEPTIONS=ON >/dev/null
cmake --build build-web --target modal_loop_steps >/dev/null
cmake --build build-web-jsexceptions --target modal_loop_steps modal_loop_asyncify >/dev/null
for run in "build-web-jsexceptions steps" "build-web-jsexceptions asyncify" "build-web steps"; do
  read -r build form <<<"$run"
  wasm=$build/bench/web/modal_loop_$form.wasm
  echo "$build, $form: $(stat -c %s "$wasm") bytes of WebAssembly, $(gzip -9 -c "$wasm" | wc -c) gzipped"
  # This Emscripten predates the fetch of Node 18 and later, which cannot read a plain path.
  for _ in 1 2 3; do node --no-experimental-fetch "$build/bench/web/modal_loop_$form.js" "${1:-200}"; done
done
