#!/usr/bin/env python3
"""web-font-text.py: prints every character the page's font must hold: printable ASCII
and each other character written in the given files or folders (the program's texts)."""
import pathlib
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for name in sys.argv[1:]:
    path = pathlib.Path(name)
    files = [path] if path.is_file() else [p for p in path.rglob("*") if p.is_file()]
    for file in files:
        if file.suffix in {".cpp", ".h", ".html", ".js"}:
            chars.update(c for c in file.read_text(encoding="utf-8") if ord(c) > 0x7F)
sys.stdout.write("".join(sorted(chars)))
