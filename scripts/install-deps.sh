#!/usr/bin/env bash
# install-deps.sh: installs the Debian packages that the given group needs, only those
# that are missing. Groups: build (compile the game and tools), play (run it on a
# desktop), package (build and check the Debian packages), package-checks (build them
# in a clean chroot and twice for a comparison, by hand), test (everything the test
# suite uses), native-test (what the Linux build and its tests use), windows
# (cross-build the Windows programs and run them under Wine), web (the browser build and
# its tests: Emscripten, node, headless Chromium, Firefox ESR and WebKitGTK's MiniBrowser
# with its WebDriver), bench (the benchmarks, and the desktop ones beside the Qt floor
# under Xvfb).
set -euo pipefail

build_packages=(cmake g++ make pkg-config qt6-base-dev libsdl2-dev libxcb1-dev
  libgl-dev fonts-wqy-microhei qt6-translations-l10n)
test_packages=(zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool openbox
  x11-utils imagemagick desktop-file-utils appstream clang-14 clang-format-14 libclang-rt-14-dev
  libfuzzer-14-dev)
# dpkg-buildpackage (dpkg-dev) and debhelper build the Debian packages, with what
# debian/control's Build-Depends names beyond the build group (but the tests' own: the
# package build leaves the tests out); lintian and man (man-db, groff-base) check the
# packages and their manual pages, autopkgtest runs debian/tests against them.
package_packages=(dpkg-dev debhelper file binutils pkgconf lintian man-db groff-base
  autopkgtest xvfb xdotool)
# By hand only (scripts/build-in-chroot.sh, bench/reproducible.sh): a clean Debian
# chroot for the build, and the variations of two builds to compare.
package_checks_packages=(mmdebstrap faketime)
# GoogleTest's sources (googletest) are cross-built for the Windows tests; Wine runs
# them and the programs, under Xvfb where a window is shown, in Chinese: locales has the
# zh_CN locale's source, fonts-wine and fonts-wqy-microhei the fonts put in the prefix.
windows_packages=(cmake make python3 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev googletest wine64 wine fonts-wine fonts-wqy-microhei locales xvfb xauth
  xdotool x11-utils imagemagick)
# The desktop benchmark times the programs' sleeps with strace; the latency benchmark
# presses keys through XTest and watches the windows' damage.
bench_packages=(libbenchmark-dev qt6-base-dev strace xvfb xauth xdotool openbox libxtst-dev
  libxdamage-dev)
web_packages=(cmake make emscripten nodejs libgtest-dev python3 python3-fonttools python3-brotli
  chromium-headless-shell firefox-esr webkit2gtk-driver xvfb xauth
  fonts-wqy-microhei)

wanted=()
for group in "$@"; do
  case "$group" in
    build | play) wanted+=("${build_packages[@]}") ;;
    package) wanted+=("${build_packages[@]}" "${package_packages[@]}") ;;
    package-checks) wanted+=("${build_packages[@]}" "${package_packages[@]}"
      "${package_checks_packages[@]}") ;;
    test) wanted+=("${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"
      "${windows_packages[@]}" "${web_packages[@]}") ;;
    native-test) wanted+=("${build_packages[@]}" "${test_packages[@]}") ;;
    windows) wanted+=("${windows_packages[@]}") ;;
    web) wanted+=("${web_packages[@]}") ;;
    bench) wanted+=("${build_packages[@]}" "${bench_packages[@]}") ;;
    *) echo "install-deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}"
