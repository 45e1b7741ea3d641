#!/usr/bin/env python3
"""readme-pictures.py: the README's pictures are the frames that corvane-sim makes from
the scripts beside them (docs/pictures/NAME.txt writes NAME.png).

    readme-pictures.py CORVANE_SIM PICTURES_DIR            checks every picture
    readme-pictures.py CORVANE_SIM PICTURES_DIR --write    makes them again

corvane-sim writes its frames uncompressed; the committed pictures are the same pixels
compressed, so the check compares pixels, not bytes. Exit status 1 names each picture
that differs, with the command that makes it again.
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    at = len(SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        yield kind, data[at + 8 : at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def decode(data):
    """(width, height, the RGB rows) of an 8-bit RGB PNG file, not interlaced."""
    header, compressed = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 2 or interlace != 0:
        raise ValueError("not an 8-bit RGB picture without interlacing")
    raw = zlib.decompress(compressed)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            left = row[x - 3] if x >= 3 else 0
            up, corner = previous[x], previous[x - 3] if x >= 3 else 0
            add = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
            row[x] = (row[x] + add) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def encode(width, height, rows):
    """A compressed PNG file of the rows; each row filtered by its left neighbour."""
    raw = bytearray()
    for row in rows:
        raw.append(1)
        raw += bytes((row[x] - (row[x - 3] if x >= 3 else 0)) & 0xFF for x in range(len(row)))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--write"):
        print(__doc__, file=sys.stderr)
        return 2
    sim, folder, write = str(pathlib.Path(argv[1]).resolve()), pathlib.Path(argv[2]), len(argv) == 4
    differing = []
    for script in sorted(folder.glob("*.txt")):
        picture = folder / (script.stem + ".png")
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run([sim, str(script.resolve())], cwd=scratch, check=True, stdout=subprocess.DEVNULL)
            fresh = decode((pathlib.Path(scratch) / picture.name).read_bytes())
        if write:
            picture.write_bytes(encode(*fresh))
        elif not picture.exists() or decode(picture.read_bytes()) != fresh:
            differing.append(picture)
    for picture in differing:
        print(f"{picture} is not the frame that {picture.with_suffix('.txt')} makes", file=sys.stderr)
    if differing:
        print(f"make them again with: python3 {argv[0]} {sim} {folder} --write", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
