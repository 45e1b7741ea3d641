#!/usr/bin/env python3
"""MakeFloorModule.py: writes the floor page's WebAssembly module: valid code of a given
size in bytes, so that the browser fetches and compiles as much as it does for the game.

usage: MakeFloorModule.py SIZE_OR_WASM_FILE OUTPUT

The module holds many small functions of integer arithmetic (what a compiled C++
program mostly is), one of them exported; a custom section at the end pads it to the
exact size. Nothing in it runs but the export the floor page calls once."""
import os
import sys


def leb(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def sleb(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if (value == 0 and not byte & 0x40) or (value == -1 and byte & 0x40):
            out.append(byte)
            return bytes(out)
        out.append(byte | 0x80)


def section(ident, payload):
    return bytes([ident]) + leb(len(payload)) + payload


def function_body(index):
    # (i32) -> i32 with two locals: a chain of loads of constants, adds, multiplies,
    # shifts and branches, about 200 bytes.
    code = bytearray([0x20, 0x00])  # local.get 0
    for step in range(12):
        k = (index * 31 + step * 17) % 100000
        code += b"\x41" + sleb(k) + b"\x6a"          # i32.const k; i32.add
        code += b"\x41" + sleb(step + 3) + b"\x6c"   # i32.const; i32.mul
        code += b"\x22\x01"                          # local.tee 1
        code += b"\x20\x01\x41\x05\x76\x73"          # local.get 1; i32.const 5; i32.shr_u; i32.xor
        if step % 4 == 3:
            code += b"\x20\x01\x45\x04\x40\x41\x01\x21\x02\x0b"  # if (!l1) l2 = 1
    code += b"\x20\x02\x6a\x0b"  # local.get 2; i32.add; end
    locals_ = leb(1) + leb(2) + b"\x7f"  # two i32 locals
    body = locals_ + code
    return leb(len(body)) + body


def module(size):
    header = b"\x00asm\x01\x00\x00\x00"
    types = section(1, leb(1) + b"\x60\x01\x7f\x01\x7f")
    exports = section(7, leb(1) + leb(3) + b"run" + b"\x00" + leb(0))
    bodies = []
    total = len(header) + len(types) + len(exports) + 64
    count = 0
    while True:
        body = function_body(count)
        if total + len(body) + 2 > size * 0.98:
            break
        bodies.append(body)
        total += len(body) + 2
        count += 1
    functions = section(3, leb(count) + b"\x00" * count)
    code = section(10, leb(count) + b"".join(bodies))
    data = header + types + functions + exports + code
    # The rest of the size goes into a custom section named "pad": its length field's
    # own size depends on the length, so try each.
    name = leb(3) + b"pad"
    remaining = size - len(data)
    for field in range(1, 6):
        payload = remaining - 1 - field
        if payload >= len(name) and len(leb(payload)) == field:
            data += bytes([0]) + leb(payload) + name + b"\x00" * (payload - len(name))
            break
    if len(data) != size:
        raise SystemExit(f"could not pad the module to {size} bytes (got {len(data)})")
    return data


def main():
    what, output = sys.argv[1], sys.argv[2]
    size = os.path.getsize(what) if os.path.exists(what) else int(what)
    with open(output, "wb") as f:
        f.write(module(size))


if __name__ == "__main__":
    main()
