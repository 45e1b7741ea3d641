#!/usr/bin/env bash
# build-in-chroot.sh [OUTPUT_DIR]: builds the source package and both binary packages,
# with their tests, in a clean Debian 12 chroot made by mmdebstrap, in which only
# build-essential and what debian/control's Build-Depends names are installed: the
# build's proof that Build-Depends is complete. The chroot comes from Debian's archive
# (bookworm with its updates and security suites, mmdebstrap's default) and is thrown
# away afterwards; the packages, the build's log and its time are left in OUTPUT_DIR
# (build/chroot by default). JOBS=N builds with N jobs (the number of cores by
# default). PROFILE=nocheck builds without the tests, in a chroot with only the
# Build-Depends that the nocheck profile keeps: the proof that those marked <!nocheck>
# are needed by the tests alone. Run by hand: it downloads and installs a whole
# system, too slow for the test command, which builds on this machine
# (scripts/test-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/chroot}")"
scripts/install-deps.sh package-checks
version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
scripts/copy-source.sh "$work/corvane-$version"
rm -rf "$out"
mkdir -p "$out"
jobs="${JOBS:-$(nproc)}"
build_dep_options="" build_environment="DEB_BUILD_OPTIONS=parallel=$jobs"
case "${PROFILE:-}" in
  "") ;;
  nocheck)
    build_dep_options="-P nocheck"
    build_environment="DEB_BUILD_OPTIONS='nocheck parallel=$jobs' DEB_BUILD_PROFILES=nocheck"
    ;;
  *) echo "build-in-chroot.sh: unknown PROFILE '$PROFILE' (nocheck or none)" >&2; exit 2 ;;
esac

# The buildd variant is the essential packages, apt and build-essential. In it, apt
# installs the Build-Depends of the source folder and the package is built as an
# unprivileged user, as Debian's build daemons do.
start=$(date +%s)
mmdebstrap --variant=buildd --mode=root \
  --customize-hook='mkdir -p "$1/build"' \
  --customize-hook="copy-in $work/corvane-$version /build" \
  --customize-hook='chroot "$1" apt-get build-dep -y --no-install-recommends '"$build_dep_options"' "/build/corvane-'"$version"'"' \
  --customize-hook='chroot "$1" useradd --create-home builder' \
  --customize-hook='chroot "$1" chown -R builder /build' \
  --customize-hook='chroot "$1" runuser -u builder -- sh -c "cd /build/corvane-'"$version"' && '"$build_environment"' dpkg-buildpackage -us -uc" >"'"$out"'/build.log" 2>&1 || { tail -n 100 "'"$out"'/build.log"; exit 1; }' \
  --customize-hook='rm -rf "$1/build/corvane-'"$version"'"' \
  --customize-hook="sync-out /build $out" \
  bookworm /dev/null
end=$(date +%s)
# The files are the chroot's builder's; here they are the caller's.
chown -R "$(id -u):$(id -g)" "$out"
echo "built in a clean chroot in $((end - start)) s (the chroot included), with $jobs jobs${PROFILE:+, profile $PROFILE}" | tee "$out/time"
ls -l "$out"
