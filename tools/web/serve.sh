#!/usr/bin/env bash
# Builds the web page (build-web/Corvalina/) and serves it on 127.0.0.1, printing its
# address; Ctrl+C stops the server. Any static web server can serve the folder instead.
#   tools/web/serve.sh [port]
set -euo pipefail
cd "$(dirname "$0")/../.."
./setup.sh web
cmake --preset web >/dev/null
cmake --build --preset web --target Corvalina
port=${1:-8080}
echo "Corvalina: http://127.0.0.1:$port/Corvalina/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
