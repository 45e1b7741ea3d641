#!/usr/bin/env bash
# run-autopkgtest.sh CHANGES OUTPUT_DIR: runs the package's own tests (debian/tests)
# against the binary packages of CHANGES, installed on this machine by autopkgtest's
# null runner, and leaves its log in OUTPUT_DIR. The game's packages are removed again
# afterwards unless they were installed before; what the tests depend on stays.
set -euo pipefail
changes="$(realpath "${1:?usage: run-autopkgtest.sh CHANGES OUTPUT_DIR}")"
out="$(realpath -m "${2:?usage: run-autopkgtest.sh CHANGES OUTPUT_DIR}")"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
ours=()
for package in corvane corvane-tools; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    ours+=("$package")
  fi
done
remove_ours() {
  if [ ${#ours[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get purge -o DPkg::Lock::Timeout=600 -y -qq "${ours[@]}" >/dev/null
  fi
}
trap remove_ours EXIT
rm -rf "$out"
status=0
"${sudo_cmd[@]}" autopkgtest --output-dir "$out" "$changes" -- null || status=$?
echo "== autopkgtest's summary"
cat "$out/summary"
# 0: every test passed; 2: some were skipped (none is expected to be).
if [ "$status" -ne 0 ]; then
  echo "run-autopkgtest.sh: autopkgtest ended with status $status" >&2
  exit 1
fi
