#!/usr/bin/env python3
"""web-page.py: gathers the browser page's static files into one folder, as any static
web server can serve them.

usage: web-page.py OUT_DIR WEB_BUILD_DIR FONT_FILE

The files of a build go in a folder named by their version (v-<hash of their bytes>),
so that a server may let browsers keep them for good; only index.html, the service
worker and robots.txt stay outside it, and those must be asked for again at every
visit. Beside them lies THIRD-PARTY-NOTICES.txt, the notices that the code of others
in corvane.js and the modules, and the font, ask their copies to carry: the page never
fetches it, so it costs a visit nothing. The page's scripts (web/, one job each) are
joined into one page.js in the order index.html lists them. Beside each file that
compresses, its brotli (.br) and gzip (.gz) forms are written for a server that sends
them by Accept-Encoding."""
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import sys
import zlib

import brotli

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WEB = os.path.join(ROOT, "web")
ICONS = os.path.join(ROOT, "res", "icons")
SCRIPTS = re.compile(r"<!-- The page's scripts.*?-->\n(.*?)<!-- End of the page's scripts. -->\n", re.S)
COMPRESSED = (".html", ".js", ".css", ".wasm", ".webmanifest", ".txt")


def page_scripts(index):
    block = SCRIPTS.search(index)
    if not block:
        sys.exit("web-page.py: index.html has no list of the page's scripts")
    return re.findall(r'<script src="([^"]+)"></script>', block.group(1))


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def packed_png(png):
    """The same PNG (8-bit RGBA, as corvane-icongen writes it, its rows unfiltered and
    stored without compression) with every row filtered by its left neighbour and
    deflated: the same pixels in a tenth of the bytes."""
    at, header, data = 8, None, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            data += body
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", header[:10])
    if (depth, colour) != (8, 6):
        sys.exit("web-page.py: an icon that is not 8-bit RGBA")
    raw = zlib.decompress(data)
    stride = width * 4
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        if raw[start] != 0:
            sys.exit("web-page.py: an icon with filtered rows")
        row = raw[start + 1:start + 1 + stride]
        left = bytes(4) + row[:-4]
        rows.append(b"\1" + bytes((a - b) & 0xFF for a, b in zip(row, left)))
    return (png[:8] + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def versioned_files(build, font, index):
    """The build's files by their names in the page: name -> bytes."""
    files = {}
    for name in ("corvane.js", "corvane.wasm"):
        with open(os.path.join(build, "platform", "backend", "web", name), "rb") as f:
            files[name] = f.read()
    with open(os.path.join(build, "tools", "artgen", "corvane-art.wasm"), "rb") as f:
        files["corvane-art.wasm"] = f.read()
    bundle = []
    for name in page_scripts(index):
        with open(os.path.join(WEB, name), encoding="utf-8") as f:
            bundle.append(f.read())
    files["page.js"] = "\n".join(bundle).encode()
    for name in ("page.css", "art-worker.js", "manifest.webmanifest"):
        with open(os.path.join(WEB, name), "rb") as f:
            files[name] = f.read()
    for size in ("16", "32", "192", "512", "maskable-512"):
        with open(os.path.join(ICONS, f"corvane-{size}.png"), "rb") as f:
            files[f"icon-{size}.png"] = packed_png(f.read())
    with open(font, "rb") as f:
        files["corvane-text.woff2"] = f.read()
    return files


def version_of(files):
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    return digest.hexdigest()[:12]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    if path.endswith(COMPRESSED):
        with open(path + ".br", "wb") as f:
            f.write(brotli.compress(data, quality=11))
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    out, build, font = sys.argv[1:]
    with open(os.path.join(WEB, "index.html"), encoding="utf-8") as f:
        index = f.read()
    files = versioned_files(build, font, index)
    version = f"v-{version_of(files)}"
    shutil.rmtree(out, ignore_errors=True)
    for name, data in files.items():
        write(os.path.join(out, version, name), data)
    index = SCRIPTS.sub('<script src="page.js"></script>\n', index)
    index = index.replace('<base href="./">', f'<base href="{version}/">')
    modules = len(files["corvane.wasm"]) + len(files["corvane-art.wasm"])
    index = index.replace('data-bytes="0"', f'data-bytes="{modules}"')
    write(os.path.join(out, "index.html"), index.encode())
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    kept = json.dumps([f"{version}/{name}" for name in sorted(files)])
    worker = worker.replace("@VERSION@", version).replace("@FILES@", kept)
    write(os.path.join(out, "sw.js"), worker.encode())
    write(os.path.join(out, "robots.txt"), b"User-agent: *\nAllow: /\n")
    with open(os.path.join(WEB, "THIRD-PARTY-NOTICES.txt"), "rb") as f:
        write(os.path.join(out, "THIRD-PARTY-NOTICES.txt"), f.read())
    print(f"web-page.py: version {version}")


if __name__ == "__main__":
    main()
