#!/usr/bin/env python3
"""Draws the pictures beside the lane lines page's kinds of line: none, thin and thick. Each is an eight-bit bitmap on
light grey, which the page leaves out when it draws the picture, so that the picture stands on the page's own
background. Run it after changing a picture:
    tools/lane_line_pictures.py resources/lane_line_none.bmp resources/lane_line_thin.bmp resources/lane_line_thick.bmp
"""
import struct
import sys

W, H = 36, 12
# Black, the grey left out, the grey of "no line", and white.
PALETTE = [(0, 0, 0), (192, 192, 192), (128, 128, 128), (255, 255, 255)]
INK, FACE, SHADOW, LIGHT = range(4)


def picture(kind):
    rows = [[FACE] * W for _ in range(H)]
    middle = H // 2
    if kind == 'none':
        # A dotted rule in the shadow colour: where a line would run, and that none does.
        for x in range(2, W - 2, 3):
            rows[middle][x] = SHADOW
    else:
        width = 1 if kind == 'thin' else 3
        for y in range(middle - width // 2, middle - width // 2 + width):
            for x in range(2, W - 2):
                rows[y][x] = INK
    return rows


def write_bmp(path, rows):
    stride = (W + 3) & ~3
    data = b''.join(bytes(row) + b'\0' * (stride - W) for row in reversed(rows))
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE + [(0, 0, 0)] * (256 - len(PALETTE)))
    offset = 14 + 40 + len(colours)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(path, 'wb') as file:
        file.write(header + info + colours + data)


if __name__ == '__main__':
    for path, kind in zip(sys.argv[1:4], ('none', 'thin', 'thick')):
        write_bmp(path, picture(kind))
