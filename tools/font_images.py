#!/usr/bin/env python3
"""Draws the pictures of the font pages on the mask colour, light grey: the two font kinds (a TrueType "T" pair and a
printer), 16 x 16 each, and the four text directions (a letter "A" over a line that shows which way the text runs),
for light button faces in black and for dark ones in white. Run it after changing a picture:
    tools/font_images.py resources/font_kinds.bmp resources/text_directions.bmp
"""
import struct
import sys

SIZE = 16
MASK = (192, 192, 192)

T_PAIR = [
    "................",
    "................",
    "bbbbbbb.........",
    "b..b..b.........",
    "...b............",
    "...b............",
    "...b..ggggggg...",
    "...b..g..g..g...",
    "..bbb....g......",
    ".........g......",
    ".........g......",
    ".........g......",
    "........ggg.....",
    "................",
    "................",
    "................",
]
PRINTER = [
    "................",
    "....wwwwwwww....",
    "....w......w....",
    "....w.kkkk.w....",
    "....w......w....",
    "..kkkkkkkkkkkk..",
    ".kggggggggggggk.",
    ".kggggggggggggk.",
    ".kgggggggggGGgk.",
    ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.",
    "...kwwwwwwwwk...",
    "...kw.kkkk.wk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
]
LETTER = [
    "................",
    "......xxx.......",
    ".....xx.xx......",
    ".....x...x......",
    "....xx...xx.....",
    "....x.....x.....",
    "...xxxxxxxxx....",
    "...x.......x....",
    "..xx.......xx...",
    "..x.........x...",
    "................",
    ".xxxxxxxxxxxx...",
    ".............x..",
    ".xxxxxxxxxxxx...",
    "................",
    "................",
]
COLOURS = {'b': (0, 0, 160), 'g': (96, 96, 96), 'k': (0, 0, 0), 'w': (255, 255, 255), 'G': (0, 160, 0)}


def grid(rows, colours):
    return [[colours.get(c, MASK) for c in row] for row in rows]


def turned(picture, quarters):
    """Turns a square picture clockwise by quarter turns, as the text runs."""
    for _ in range(quarters):
        picture = [[picture[SIZE - 1 - x][y] for x in range(SIZE)] for y in range(SIZE)]
    return picture


def write_bmp(path, pictures):
    width = SIZE * len(pictures)
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray()
        for picture in pictures:
            for (r, g, b) in picture[y]:
                row += bytes((b, g, r))
        body += row + bytes(stride - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, SIZE, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + body)


def main():
    kinds, directions = sys.argv[1:3]
    write_bmp(kinds, [grid(T_PAIR, COLOURS), grid(PRINTER, COLOURS)])
    pictures = []
    for ink in ((0, 0, 0), (255, 255, 255)):
        letter = grid(LETTER, {'x': ink})
        # The list holds upright, three quarters, a quarter and a half of a turn, in that order.
        pictures += [turned(letter, quarters) for quarters in (0, 3, 1, 2)]
    write_bmp(directions, pictures)


if __name__ == '__main__':
    main()
