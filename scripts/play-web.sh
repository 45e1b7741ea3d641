#!/usr/bin/env bash
# play-web.sh: builds the browser page and serves it; open the address it prints in a
# browser. Ctrl+C stops the server.
#
#   scripts/play-web.sh            serves to this machine only, on 127.0.0.1
#   scripts/play-web.sh --lan      serves to the local network too (a phone on the same
#                                  network opens one of the addresses printed)
#
# PORT=N chooses the port (8014 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
for argument in "$@"; do
  case "$argument" in
    --lan) bind=0.0.0.0 ;;
    *) echo "usage: scripts/play-web.sh [--lan]  (PORT=N chooses the port)" >&2; exit 2 ;;
  esac
done
port="${PORT:-8014}"
scripts/build-web.sh build/web-page
if [ "$bind" = 127.0.0.1 ]; then
  echo "Corvane in the browser: http://127.0.0.1:$port/ (this machine only; --lan serves the"
  echo "local network too; PORT=N chooses another port)"
else
  echo "Corvane in the browser, served to the local network on port $port:"
  echo "  http://127.0.0.1:$port/ on this machine"
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in
      *:*) echo "  http://[$address]:$port/" ;;
      *) echo "  http://$address:$port/" ;;
    esac
  done
  echo "Anyone on this network can open it while it runs; Ctrl+C stops it."
fi
exec python3 scripts/webserver.py --bind "$bind" --port "$port" build/web-page
