#!/usr/bin/env bash
# play-web.sh: builds the browser page and serves it on 127.0.0.1; open the address it
# prints in Chromium or another browser. Ctrl+C stops the server. The port is 8014, or
# the one in PORT (PORT=8080 scripts/play-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh build/web-page
port="${PORT:-8014}"
echo "Corvane in the browser: http://127.0.0.1:$port/ (port $port; another with PORT=NUMBER $0)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web-page "$port"
