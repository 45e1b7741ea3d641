#!/usr/bin/env bash
# copy-source.sh DEST: copies the source tree, without its build folders, into DEST (an
# empty or new folder), as a clean checkout of it would be: in a git checkout the files
# git tracks or would track (uncommitted changes included, ignored files left out);
# elsewhere every file but the build folders. The modes are the ones git knows: files
# 644 and programs 755 whatever the umask, so that the copy's source tarball is the same.
set -euo pipefail
dest="$(realpath -m "${1:?usage: copy-source.sh DEST}")"
cd "$(dirname "$0")/.."
mkdir -p "$dest"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Files deleted but not yet committed are still listed by git; they stay out.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --null --no-recursion -cf - --files-from=- | tar -xf - -C "$dest"
else
  tar --exclude='./build*' --exclude=./out -cf - . | tar -xf - -C "$dest"
fi
chmod -R u+rwX,go+rX,go-w "$dest"
