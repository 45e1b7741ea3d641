#!/usr/bin/env bash
# play-web.sh: builds the browser page and serves it on 127.0.0.1; open the address it
# prints in Chromium or another browser. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh build/web-page
port="${PORT:-8014}"
echo "Corvane in the browser: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web-page "$port"
