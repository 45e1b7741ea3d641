#!/usr/bin/env bash
# build-web.sh: builds the game for the browser (Emscripten, the web preset, in build/web)
# and gathers the page's static files in one folder: build/web-page by default, or the
# folder given. The same tree gives the same files, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/web-page}")"
scripts/install-deps.sh web
# The font subset keeps the font's own date; a tool that stamps one takes SOURCE_DATE_EPOCH.
. scripts/source-date-epoch.sh
emcmake cmake --preset web >/dev/null
cmake --build --preset web-page -j"$(nproc)"

rm -rf "$out"
mkdir -p "$out"
cp build/web/platform/web/corvane.js build/web/platform/web/corvane.wasm "$out/"
cp web/index.html web/page.js web/touch.js web/page.css "$out/"
cp res/icons/corvane-16.png "$out/icon-16.png"
cp res/icons/corvane-32.png "$out/icon-32.png"
# The page's font: only the glyphs the program and the page show, cut from WenQuanYi
# Micro Hei wherever fontconfig has it.
font="$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')"
if ! fc-match -f '%{family}' 'WenQuanYi Micro Hei' | grep -q '^WenQuanYi Micro Hei'; then
  echo "build-web.sh: no WenQuanYi Micro Hei font (package fonts-wqy-microhei)" >&2
  exit 1
fi
# The first python3 on the PATH that has fontTools and brotli (Debian's has them with
# python3-fonttools and python3-brotli; one of a Python version manager may not).
python=""
for candidate in $(type -ap python3); do
  if "$candidate" -c 'import fontTools.subset, brotli' 2>/dev/null; then
    python="$candidate"
    break
  fi
done
if [ -z "$python" ]; then
  echo "build-web.sh: no python3 on the PATH has fontTools and brotli (packages python3-fonttools, python3-brotli)" >&2
  exit 1
fi
"$python" scripts/web-font-text.py app battle graphics res/ResourceScript.cpp web >"$out/.glyphs"
"$python" -m fontTools.subset "$font" --font-number=0 \
  --text-file="$out/.glyphs" --drop-tables+=FFTM --flavor=woff2 --output-file="$out/corvane-text.woff2"
rm "$out/.glyphs"
echo "The page is in $out"
