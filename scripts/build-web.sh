#!/usr/bin/env bash
# build-web.sh: builds the game for the browser (Emscripten, the web preset, in build/web)
# and gathers the page's static files in one folder: build/web-page by default, or the
# folder given (scripts/web-page.py tells how they are laid out). The same tree gives the
# same files, byte for byte. JOBS=N builds with N jobs (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/web-page}")"
scripts/install-deps.sh web
# The font subset keeps the font's own date; a tool that stamps one takes SOURCE_DATE_EPOCH.
. scripts/source-date-epoch.sh
emcmake cmake --preset web >/dev/null
cmake --build --preset web-page -j"${JOBS:-$(nproc)}"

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
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$python" scripts/web-font-text.py app battle graphics res/ResourceScript.cpp web >"$work/glyphs"
"$python" -m fontTools.subset "$font" --font-number=0 \
  --text-file="$work/glyphs" --drop-tables+=FFTM --flavor=woff2 --output-file="$work/corvane-text.woff2"
"$python" scripts/web-page.py "$out" build/web "$work/corvane-text.woff2"
echo "The page is in $out"
