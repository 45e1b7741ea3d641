#!/usr/bin/env python3
"""zip-folder.py ZIP FOLDER: packs FOLDER, under its own name, into ZIP, the same bytes
from the same files wherever, whenever and by whomever it is run: the entries sorted by
name, each dated SOURCE_DATE_EPOCH (UTC), programs mode 755 and the rest 644, and no
owner or extra field."""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: zip-folder.py ZIP FOLDER")
    target, folder = sys.argv[1], os.path.normpath(sys.argv[2])
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        sys.exit("zip-folder.py: SOURCE_DATE_EPOCH is not set")
    # A zip's dates have no time zone and start in 1980.
    stamp = max(time.gmtime(int(epoch))[:6], (1980, 1, 1, 0, 0, 0))
    top = os.path.basename(folder)
    names = []
    for directory, subdirectories, files in os.walk(folder):
        subdirectories.sort()
        for name in files:
            names.append(os.path.relpath(os.path.join(directory, name), folder))
    with zipfile.ZipFile(target + ".new", "w") as archive:
        for name in sorted(names):
            path = os.path.join(folder, name)
            entry = zipfile.ZipInfo(f"{top}/{name}".replace(os.sep, "/"), date_time=stamp)
            entry.create_system = 3  # Unix, so that the mode below is read
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(entry, data.read(), compresslevel=9)
    os.replace(target + ".new", target)


if __name__ == "__main__":
    main()
