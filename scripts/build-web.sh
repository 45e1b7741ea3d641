#!/usr/bin/env bash
# build-web.sh: builds the game for the browser (Emscripten) and gathers the page's
# static files in one folder: build/web-page by default, or the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/web-page}")"
scripts/install-deps.sh web
# Emscripten's optimiser runs on node with Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCORVANE_WERROR=ON \
  -DCORVANE_QT=OFF -DCORVANE_BENCH=OFF >/dev/null
cmake --build build/web -j"$(nproc)" --target corvane-web

rm -rf "$out"
mkdir -p "$out"
cp build/web/platform/web/corvane.js build/web/platform/web/corvane.wasm "$out/"
cp web/index.html web/page.js web/touch.js web/page.css "$out/"
cp res/icons/corvane-16.png "$out/icon-16.png"
cp res/icons/corvane-32.png "$out/icon-32.png"
# The page's font: only the glyphs the program and the page show, cut from Debian's
# WenQuanYi Micro Hei (Debian's python3, which has fontTools).
/usr/bin/python3 scripts/web-font-text.py app battle graphics res/ResourceScript.cpp web >"$out/.glyphs"
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 \
  --text-file="$out/.glyphs" --drop-tables+=FFTM --flavor=woff2 --output-file="$out/corvane-text.woff2"
rm "$out/.glyphs"
echo "The page is in $out"
