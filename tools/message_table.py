#!/usr/bin/env python3
"""Compiles the texts of error codes into the binary form of a message table resource.

    message_table.py IDS_HEADER TEXTS OUTPUT

The header defines each name as a code (`#define NAME static_cast<HRESULT>(0x80050600)`); the texts file gives one
name and its text a line. Each text becomes one Unicode entry under its whole code, in blocks of consecutive codes.
"""

import re
import struct
import sys


def read_codes(path):
    codes = {}
    pattern = re.compile(r"#define\s+(\w+)\s+.*?(0x[0-9A-Fa-f]+)")
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            match = pattern.match(line.strip())
            if match:
                codes[match.group(1)] = int(match.group(2), 16)
    return codes


def read_texts(path, codes):
    texts = {}
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, text = line.partition(" ")
            if name not in codes:
                raise SystemExit(f"{path}:{number}: {name} has no code")
            if codes[name] in texts:
                raise SystemExit(f"{path}:{number}: {name} has a text already")
            texts[codes[name]] = text.strip()
    missing = sorted(set(codes) - {name for name, code in codes.items() if code in texts})
    if missing:
        raise SystemExit(f"{path}: no text for {', '.join(missing)}")
    return texts


def entry(text):
    body = (text + "\r\n").encode("utf-16-le") + b"\0\0"
    body += b"\0" * (-(len(body) + 4) % 4)
    return struct.pack("<HH", len(body) + 4, 1) + body


def compile_table(texts):
    blocks = []
    for code in sorted(texts):
        if blocks and blocks[-1][-1] == code - 1:
            blocks[-1].append(code)
        else:
            blocks.append([code])
    offset = 4 + 12 * len(blocks)
    header = struct.pack("<I", len(blocks))
    entries = b""
    for block in blocks:
        header += struct.pack("<III", block[0], block[-1], offset + len(entries))
        for code in block:
            entries += entry(texts[code])
    return header + entries


def main(arguments):
    if len(arguments) != 3:
        raise SystemExit(__doc__)
    codes = read_codes(arguments[0])
    table = compile_table(read_texts(arguments[1], codes))
    with open(arguments[2], "wb") as stream:
        stream.write(table)


if __name__ == "__main__":
    main(sys.argv[1:])
