#!/usr/bin/env bash
# test-package.sh: builds the Debian source package and both binary packages from a clean
# copy of the tree with dpkg-buildpackage, as Debian builds them, and checks them as
# Debian would: lintian at every level must find nothing that is not overridden with a
# reason, man must read both manual pages without a warning, and the package's own tests
# (debian/tests) must pass against the installed packages through autopkgtest. The
# packages are left in build/package/.
#
# The test suite has run before this in the test command, so the package build leaves it
# out (nocheck, as an option and a build profile, so that the tests' own build
# dependencies are not needed); a build in a clean chroot with the tests is
# scripts/build-in-chroot.sh. JOBS=N builds with N jobs (the number of cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
echo "== Debian packages: build, lintian, manual pages, autopkgtest"
out=build/package
version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
source_dir="$out/corvane-$version"
rm -rf "$out"
mkdir -p "$source_dir"
scripts/copy-source.sh "$source_dir"
(cd "$source_dir" &&
  DEB_BUILD_OPTIONS="nocheck parallel=${JOBS:-$(nproc)}" DEB_BUILD_PROFILES=nocheck dpkg-buildpackage -us -uc)
changes="$out/corvane_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).changes"
debs=("$out/corvane_${version}"_*.deb "$out/corvane-tools_${version}"_*.deb)
ls -l "$out"/*.dsc "$out"/*.tar.* "$out"/*.deb

# Every tag lintian knows, at every level, is shown and fails the run; one that does not
# apply here is overridden (debian/source/lintian-overrides for the source,
# debian/PACKAGE.lintian-overrides for a binary package) with its reason.
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
  --fail-on error,warning,info,pedantic,experimental "$changes"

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
echo "lintian and man: no tag, no warning in ${changes##*/}"

# The package's tests, on this machine (autopkgtest's null runner): it installs the
# packages and what the tests depend on. Packages that were not here before are removed
# again afterwards, so that a developer's machine is left as it was.
scripts/run-autopkgtest.sh "$changes" "$out/autopkgtest"
