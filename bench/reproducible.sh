#!/usr/bin/env bash
# reproducible.sh [debian] [windows] [web]: builds the Debian packages
# (dpkg-buildpackage), the Windows zip (scripts/build-windows.sh) and the page's files
# (scripts/build-web.sh) twice from copies of the same tree, and shows each file's
# SHA-256 from both builds side by side; it fails if any differs. With no argument, all
# three. Run by hand (as root): it takes a few builds' time.
#
# The second build differs from the first wherever a build could let it show: another
# folder at another depth, a clock 400 days ahead, another user (nobody instead of root) with another
# home, umask 0002 instead of 0022, another time zone (UTC+14 instead of UTC), another
# host name, and another number of processors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
legs=("$@")
[ ${#legs[@]} -gt 0 ] || legs=(debian windows web)
for leg in "${legs[@]}"; do
  case "$leg" in
    debian | windows | web) ;;
    *) echo "reproducible.sh: unknown leg '$leg' (debian, windows, web)" >&2; exit 2 ;;
  esac
done
if [ "$(id -u)" -ne 0 ]; then
  echo "reproducible.sh: run it as root: the second build runs as another user" >&2
  exit 2
fi
# Everything is installed first, so that neither build installs anything.
"$root/scripts/install-deps.sh" package windows web
work="$(mktemp -d /tmp/corvane-reproducible.XXXXXX)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"

# build N LEG: the LEG's build in the Nth variation; its files end up in $work/N-LEG.
build() {
  local n="$1" leg="$2" tree user umask zone host cpus home clock
  if [ "$n" = 1 ]; then
    tree="$work/1/corvane-$version" user=root umask=0022 zone=UTC host=first cpus=0-2
    clock=()
  else
    tree="$work/second/build/in/a/deeper/folder/corvane-$version"
    user=nobody umask=0002 zone=Pacific/Kiritimati host=second cpus=3-4
    # A year and a month ahead of the machine's clock (libfaketime).
    clock=(faketime -f +400d)
  fi
  home="$work/$n-home"
  rm -rf "$(dirname "$tree")" "$work/$n-$leg" "$home"
  mkdir -p "$tree" "$work/$n-$leg" "$home"
  (umask "$umask" && "$root/scripts/copy-source.sh" "$tree")
  chown -R "$user" "$(dirname "$tree")" "$home"
  if [ "$leg" = web ] && [ "$user" != root ]; then
    # Emscripten's cache of system libraries is root's: the other user gets a copy.
    cp -r /usr/share/emscripten/cache "$home/emscripten-cache"
    chown -R "$user" "$home/emscripten-cache"
  fi
  local command environment=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" TZ="$zone" LC_ALL=C.UTF-8
    DEB_BUILD_OPTIONS="nocheck parallel=$(taskset -c "$cpus" nproc)" DEB_BUILD_PROFILES=nocheck)
  if [ -d "$home/emscripten-cache" ]; then
    environment+=(EM_CACHE="$home/emscripten-cache")
  fi
  case "$leg" in
    debian) command="dpkg-buildpackage -us -uc" ;;
    windows) command="scripts/build-windows.sh" ;;
    web) command="scripts/build-web.sh" ;;
  esac
  echo "== $leg, build $n: $user, umask $umask, TZ=$zone, host $host, CPUs $cpus, clock ${clock[*]:-as it is}, in $tree"
  unshare --uts sh -c 'hostname "$1"; shift; exec "$@"' - "$host" \
    taskset -c "$cpus" runuser -u "$user" -- env -i "${environment[@]}" "${clock[@]}" \
      sh -c 'umask "$1" && cd "$2" && $3' - "$umask" "$tree" "$command" \
      >"$work/$n-$leg.log" 2>&1 || { tail -n 50 "$work/$n-$leg.log"; exit 1; }
  case "$leg" in
    debian) cp "$(dirname "$tree")"/*.deb "$(dirname "$tree")"/*.dsc "$(dirname "$tree")"/*.tar.* \
      "$work/$n-$leg/" ;;
    windows) cp "$tree"/build/windows/Corvane-*-win64.zip "$work/$n-$leg/" ;;
    web) cp -r "$tree"/build/web-page/. "$work/$n-$leg/" ;;
  esac
}

differs=0
for leg in "${legs[@]}"; do
  build 1 "$leg"
  build 2 "$leg"
  echo "== $leg: SHA-256 of the first build and of the second"
  (cd "$work/1-$leg" && find . -type f | sort) >"$work/$leg.files"
  (cd "$work/2-$leg" && find . -type f | sort) >"$work/$leg.files2"
  if ! cmp -s "$work/$leg.files" "$work/$leg.files2"; then
    echo "the two builds made different files:" && diff "$work/$leg.files" "$work/$leg.files2" || true
    differs=1
  fi
  while read -r file; do
    first="$(sha256sum <"$work/1-$leg/$file" | cut -d' ' -f1)"
    second="$(sha256sum <"$work/2-$leg/$file" 2>/dev/null | cut -d' ' -f1)"
    verdict=same
    if [ "$first" != "$second" ]; then
      verdict=DIFFERS
      differs=1
    fi
    printf '%-40s %s %s %s\n' "${file#./}" "$first" "${second:-(missing)}" "$verdict"
  done <"$work/$leg.files"
done
if [ "$differs" -ne 0 ]; then
  echo "reproducible.sh: the two builds differ" >&2
  exit 1
fi
echo "reproducible.sh: both builds gave the same bytes"
