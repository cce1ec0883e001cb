#!/usr/bin/env python3
"""Draws the icons of the grid component's twelve table formats: a white sheet with a blue title band and the format's
rows and columns in grey, at 32 and 16 pixels. Run it after changing a format's table:
    tools/table_icons.py companions/tablex/res
"""
import struct
import sys

# Rows and columns of each format, in the order of the formats.
FORMATS = [(2, 2), (3, 3), (4, 4), (1, 4), (4, 1), (1, 6), (3, 4), (4, 3), (2, 3), (3, 2), (2, 5), (5, 5)]

WHITE = (255, 255, 255, 255)
LINE = (96, 96, 96, 255)
BAND = (0, 84, 166, 255)
CLEAR = (0, 0, 0, 0)


def draw(size, rows, columns):
    """Rows of (b, g, r, a), top first."""
    margin = 1 if size == 16 else 2
    left, top, right, bottom = margin, margin + (2 if size == 16 else 4), size - 1 - margin, size - 1 - margin
    pixels = [[CLEAR] * size for _ in range(size)]
    for y in range(margin, bottom + 1):
        for x in range(left, right + 1):
            pixels[y][x] = BAND if y < top else WHITE
    xs = [left + round(i * (right - left) / columns) for i in range(columns + 1)]
    ys = [top + round(i * (bottom - top) / rows) for i in range(rows + 1)]
    for y in range(top, bottom + 1):
        for x in xs:
            pixels[y][x] = LINE
    for y in ys:
        for x in range(left, right + 1):
            pixels[y][x] = LINE
    return pixels


def image(size, pixels):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((r[2], r[1], r[0], r[3])) for row in reversed(pixels) for r in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def icon(rows, columns):
    images = [image(size, draw(size, rows, columns)) for size in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    folder = sys.argv[1]
    for index, (rows, columns) in enumerate(FORMATS):
        with open(f"{folder}/format{index + 1:02}.ico", "wb") as f:
            f.write(icon(rows, columns))


if __name__ == "__main__":
    main()
