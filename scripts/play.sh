#!/usr/bin/env bash
# play.sh: installs what is missing, builds the game (the release preset) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec build/release/platform/backend/qt/corvane "$@"
