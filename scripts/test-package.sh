#!/usr/bin/env bash
# test-package.sh: builds the Debian packages from a Release build and checks them as
# Debian would: lintian must find no error and no warning, and man must read both manual
# pages without a warning. The packages are left in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
echo "== Debian packages: build, lintian, manual pages"
build=build/package
cmake --preset package >/dev/null
cmake --build --preset package -j"$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/corvane_*.deb "$build"/corvane-tools_*.deb)
ls -l "${debs[@]}"

# Info and pedantic tags are shown for the record; errors and warnings fail the run.
lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "${debs[@]}"

# The manual pages as installed, read the way lintian reads them (UTF-8) and the way a
# terminal without a UTF-8 locale does (ASCII), 80 columns wide.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
for deb in "${debs[@]}"; do
  dpkg-deb -x "$deb" "$unpacked"
done
pages=("$unpacked"/usr/share/man/man6/corvane.6.gz "$unpacked"/usr/share/man/man1/corvane-sim.1.gz)
for page in "${pages[@]}"; do
  for locale in C.UTF-8 C; do
    warnings="$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    if [ -n "$warnings" ]; then
      echo "test-package.sh: man warns about ${page#"$unpacked"} in the $locale locale:" >&2
      echo "$warnings" >&2
      exit 1
    fi
  done
done
echo "lintian and man: no error, no warning in ${debs[*]##*/}"
