#!/usr/bin/env python3
"""Draws the command images: a grid of 16 x 15 cells, 20 a row, in the order of the command records, the same grid of
their large forms (32 x 30, the outlines, lines and curves drawn again at that size), and the row of the text styles,
on the mask colour, light grey; the check mark of the check list boxes, in one bit a pixel (set bits
show the background colour, clear ones the text colour); the check boxes of the trees, on magenta; and the images of
the controls picker, on green. Run it after changing a picture:
    tools/command_images.py resources/command_images.bmp resources/text_style_images.bmp resources/check_mark.bmp \
        resources/check_boxes.bmp resources/control_images.bmp resources/command_images_large.bmp
"""
import re
import struct
import sys
from pathlib import Path

W, H, COLUMNS = 16, 15, 20
MASK = (192, 192, 192)
PALETTE = {
    'k': (0, 0, 0), 'w': (255, 255, 255), 'g': (128, 128, 128), 'd': (64, 64, 64), 'r': (192, 0, 0),
    'b': (0, 0, 192), 'G': (0, 128, 0), 'y': (224, 192, 0), 'c': (0, 128, 160), 'm': (160, 0, 160),
    'o': (224, 112, 0), 'l': (224, 224, 224),
}

# A 3 x 5 font for the letters that name a command without a picture of its own.
FONT = {
    'A': '010101111101101', 'B': '110101110101110', 'C': '011100100100011', 'D': '110101101101110',
    'E': '111100110100111', 'F': '111100110100100', 'G': '011100101101011', 'H': '101101111101101',
    'I': '111010010010111', 'J': '001001001101010', 'K': '101101110101101', 'L': '100100100100111',
    'M': '101111111101101', 'N': '101111111111101', 'O': '010101101101010', 'P': '110101110100100',
    'Q': '010101101111011', 'R': '110101110101101', 'S': '011100010001110', 'T': '111010010010010',
    'U': '101101101101111', 'V': '101101101101010', 'W': '101101111111101', 'X': '101101010101101',
    'Y': '101101010010010', 'Z': '111001010100111', '3': '110001010001110',
}


class Cell:
    """A cell drawn in the coordinates of a 16 x 15 image; at `scale` 2 each pixel is 2 x 2, and lines and curves are
    drawn at the finer size, so that the large form is smooth where the small one steps."""

    def __init__(self, scale=1):
        self.scale = scale
        self.width, self.height = W * scale, H * scale
        self.pixels = [[MASK] * self.width for _ in range(self.height)]

    def fine(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = PALETTE[color] if isinstance(color, str) else color

    def put(self, x, y, color):
        for dy in range(self.scale):
            for dx in range(self.scale):
                self.fine(x * self.scale + dx, y * self.scale + dy, color)

    def rect(self, x0, y0, x1, y1, edge, fill=None):
        s = self.scale
        for y in range(y0 * s, y1 * s + s):
            for x in range(x0 * s, x1 * s + s):
                inside = x0 * s + s <= x < x1 * s and y0 * s + s <= y < y1 * s
                if inside and fill:
                    self.fine(x, y, fill)
                elif not inside:
                    self.fine(x, y, edge)

    def line(self, x0, y0, x1, y1, color):
        s = self.scale
        fx0, fy0, fx1, fy1 = x0 * s, y0 * s, x1 * s, y1 * s
        steps = max(abs(fx1 - fx0), abs(fy1 - fy0), 1)
        for i in range(steps + 1):
            x = round(fx0 + (fx1 - fx0) * i / steps)
            y = round(fy0 + (fy1 - fy0) * i / steps)
            for dy in range(s):
                for dx in range(s):
                    self.fine(x + dx, y + dy, color)

    def ellipse(self, x0, y0, x1, y1, edge, fill=None):
        s = self.scale
        x0, y0, x1, y1 = x0 * s, y0 * s, x1 * s + s - 1, y1 * s + s - 1
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                d = ((x - cx) / max(rx, .5)) ** 2 + ((y - cy) / max(ry, .5)) ** 2
                if d <= 1.0:
                    outer = ((x - cx) / max(rx - s, .5)) ** 2 + ((y - cy) / max(ry - s, .5)) ** 2 > 1.0
                    if outer:
                        self.fine(x, y, edge)
                    elif fill:
                        self.fine(x, y, fill)

    def art(self, rows, x0=0, y0=0):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != '.':
                    self.put(x0 + x, y0 + y, ch)

    def text(self, letters, x0, y0, color):
        for i, ch in enumerate(letters):
            bits = FONT.get(ch.upper())
            if not bits:
                continue
            for n, bit in enumerate(bits):
                if bit == '1':
                    self.put(x0 + i * 4 + n % 3, y0 + n // 3, color)


def page(c, fold_color='w'):
    c.rect(3, 1, 12, 14, 'k', fold_color)
    c.line(10, 1, 12, 3, 'k')


ARROW_LEFT = ['..k.', '.kk.', 'kkkk', '.kk.', '..k.']
PICTURES = {
    'New': lambda c: page(c),
    'Open': lambda c: (c.rect(1, 5, 12, 13, 'k', 'y'), c.line(1, 4, 5, 4, 'k'), c.line(13, 7, 15, 7, 'k'),
                       c.line(6, 3, 9, 1, 'k'), c.line(9, 1, 11, 3, 'k')),
    'Save': lambda c: (c.rect(1, 1, 14, 14, 'k', 'b'), c.rect(4, 1, 11, 6, 'k', 'w'), c.rect(4, 9, 11, 14, 'k', 'g')),
    'Print': lambda c: (c.rect(4, 1, 11, 6, 'k', 'w'), c.rect(1, 6, 14, 11, 'k', 'g'), c.rect(4, 10, 11, 14, 'k', 'w'),
                        c.put(12, 8, 'G')),
    'Print Preview': lambda c: (page(c), c.ellipse(6, 5, 12, 11, 'k', 'c'), c.line(11, 11, 14, 14, 'k')),
    'Spelling': lambda c: (c.text('ABC', 1, 1, 'b'), c.line(4, 11, 7, 14, 'G'), c.line(7, 14, 14, 7, 'G')),
    'Cut': lambda c: (c.ellipse(1, 9, 6, 14, 'k'), c.ellipse(9, 9, 14, 14, 'k'), c.line(4, 9, 10, 1, 'g'),
                      c.line(11, 9, 5, 1, 'g')),
    'Copy': lambda c: (c.rect(1, 1, 9, 10, 'k', 'w'), c.rect(6, 4, 14, 14, 'k', 'w'), c.line(8, 7, 12, 7, 'g'),
                       c.line(8, 9, 12, 9, 'g'), c.line(8, 11, 12, 11, 'g')),
    'Paste': lambda c: (c.rect(1, 2, 10, 14, 'k', 'o'), c.rect(4, 1, 7, 3, 'k', 'g'), c.rect(7, 6, 14, 14, 'k', 'w')),
    'Format Painter': lambda c: (c.rect(2, 1, 13, 5, 'k', 'y'), c.line(8, 6, 8, 8, 'k'), c.rect(6, 8, 9, 14, 'k', 'o')),
    'Undo': lambda c: (c.line(4, 5, 10, 5, 'b'), c.line(10, 5, 13, 8, 'b'), c.line(13, 8, 13, 11, 'b'),
                       c.art(ARROW_LEFT, 1, 3)),
    'Redo': lambda c: (c.line(5, 5, 11, 5, 'b'), c.line(5, 5, 2, 8, 'b'), c.line(2, 8, 2, 11, 'b'),
                       c.art([r[::-1] for r in ARROW_LEFT], 11, 3)),
    'Open Shape Palette': lambda c: (c.rect(1, 1, 14, 14, 'k', 'l'), c.rect(3, 3, 7, 7, 'b', 'b'),
                                     c.ellipse(8, 3, 12, 7, 'r', 'r'), c.rect(3, 9, 7, 12, 'G', 'G'),
                                     c.line(8, 12, 12, 9, 'k')),
    'Show Arrange Toolbar': lambda c: (c.rect(1, 1, 8, 8, 'k', 'w'), c.rect(6, 6, 14, 14, 'k', 'b')),
    'Properties': lambda c: (c.rect(2, 1, 13, 14, 'k', 'w'), c.line(4, 4, 11, 4, 'k'), c.line(4, 7, 11, 7, 'k'),
                             c.line(4, 10, 9, 10, 'k')),
    'Help': lambda c: c.art(['....kkkkk.....', '...kk...kk....', '...kk...kk....', '........kk....', '.......kk.....',
                             '......kk......', '......kk......', '..............', '......kk......', '......kk......'],
                            1, 2),
    'New From Template': lambda c: (page(c), c.rect(5, 5, 10, 10, 'b', 'l'), c.line(6, 7, 9, 7, 'b')),
    'Close': lambda c: (page(c), c.line(5, 6, 10, 11, 'r'), c.line(10, 6, 5, 11, 'r'), c.line(6, 6, 11, 11, 'r'),
                        c.line(11, 6, 6, 11, 'r')),
    'Close All': lambda c: (c.rect(1, 1, 9, 11, 'k', 'w'), c.rect(5, 3, 13, 14, 'k', 'w'), c.line(7, 6, 11, 10, 'r'),
                            c.line(11, 6, 7, 10, 'r')),
    'Save As': lambda c: (c.rect(1, 1, 11, 11, 'k', 'b'), c.rect(3, 1, 8, 4, 'k', 'w'), c.rect(3, 7, 8, 11, 'k', 'g'),
                          c.line(9, 14, 14, 9, 'y'), c.line(8, 14, 9, 14, 'k'), c.line(13, 8, 15, 10, 'k')),
    'Save All': lambda c: (c.rect(0, 0, 9, 9, 'k', 'b'), c.rect(2, 0, 6, 3, 'k', 'w'), c.rect(5, 5, 14, 14, 'k', 'b'),
                           c.rect(7, 5, 11, 8, 'k', 'w'), c.rect(7, 11, 11, 14, 'k', 'g')),
    'Save Workspace': lambda c: (c.rect(1, 1, 14, 14, 'k', 'b'), c.rect(4, 3, 11, 10, 'k', 'w'),
                                 c.line(4, 5, 11, 5, 'k'), c.line(7, 5, 7, 10, 'k')),
    'Save Template': lambda c: (c.rect(1, 1, 14, 14, 'k', 'b'), c.rect(4, 1, 11, 6, 'k', 'w'),
                                c.rect(4, 9, 11, 14, 'k', 'l'), c.line(6, 11, 9, 11, 'b')),
    'Page Setup': lambda c: (page(c), c.rect(5, 4, 10, 11, 'g'), c.line(3, 4, 4, 4, 'b'), c.line(11, 11, 12, 11, 'b')),
    'Print Setup': lambda c: (c.rect(4, 1, 11, 6, 'k', 'w'), c.rect(1, 6, 14, 11, 'k', 'g'),
                              c.rect(4, 10, 11, 14, 'k', 'w'), c.line(6, 12, 9, 12, 'b')),
    'Import': lambda c: (c.rect(6, 1, 14, 14, 'k', 'w'), c.line(1, 7, 8, 7, 'G'),
                         c.art(['G..', 'GG.', 'GGG', 'GG.', 'G..'], 8, 5)),
    'Export': lambda c: (c.rect(1, 1, 9, 14, 'k', 'w'), c.line(7, 7, 12, 7, 'G'),
                         c.art(['G..', 'GG.', 'GGG', 'GG.', 'G..'], 12, 5)),
    'Paste Special': lambda c: (c.rect(1, 2, 10, 14, 'k', 'o'), c.rect(4, 1, 7, 3, 'k', 'g'),
                                c.rect(7, 6, 14, 14, 'k', 'w'), c.text('S', 9, 8, 'r')),
    'Clear': lambda c: (c.line(3, 3, 12, 12, 'r'), c.line(12, 3, 3, 12, 'r'), c.line(4, 3, 12, 11, 'r'),
                        c.line(11, 3, 3, 11, 'r')),
    'Duplicate': lambda c: (c.rect(1, 1, 8, 8, 'k', 'b'), c.rect(6, 6, 13, 13, 'k', 'b')),
    'Select All': lambda c: (c.art(['k.k.k.k.k.k.k.k', '', '', '', '', '', '', '', '', '', '', '', '',
                                    'k.k.k.k.k.k.k.k'], 0, 0),
                             c.art(['k', '', 'k', '', 'k', '', 'k', '', 'k', '', 'k', '', 'k'], 0, 1),
                             c.art(['k', '', 'k', '', 'k', '', 'k', '', 'k', '', 'k', '', 'k'], 14, 1),
                             c.rect(3, 3, 7, 7, 'k', 'b'), c.ellipse(8, 7, 12, 11, 'k', 'r')),
    'Find': lambda c: (c.ellipse(0, 5, 6, 12, 'k', 'd'), c.ellipse(9, 5, 15, 12, 'k', 'd'),
                       c.rect(5, 6, 10, 9, 'k', 'd'), c.rect(2, 2, 4, 6, 'k', 'g'), c.rect(11, 2, 13, 6, 'k', 'g')),
    'Replace': lambda c: (c.text('A', 1, 1, 'b'), c.text('B', 11, 9, 'r'), c.line(5, 4, 10, 9, 'k'),
                          c.line(10, 9, 10, 7, 'k'), c.line(10, 9, 8, 9, 'k')),
    'Toolbars': lambda c: (c.rect(0, 4, 15, 10, 'k', 'l'), c.rect(2, 6, 4, 8, 'b', 'b'), c.rect(6, 6, 8, 8, 'r', 'r'),
                           c.rect(10, 6, 12, 8, 'G', 'G')),
    'Status Bar': lambda c: (c.rect(0, 1, 15, 14, 'k', 'w'), c.rect(0, 11, 15, 14, 'k', 'l'),
                             c.line(10, 12, 10, 13, 'g')),
    'Selector Tool': lambda c: c.art(['k.......', 'kk......', 'kwk.....', 'kwwk....', 'kwwwk...', 'kwwwwk..',
                                      'kwwwwwk.', 'kwwwkkkk', 'kwkwk...', 'kk.kwk..', 'k...kwk.', '.....kk.'], 4, 1),
    'Insert Department': lambda c: (c.rect(5, 1, 10, 4, 'k', 'y'), c.line(7, 5, 7, 7, 'k'), c.line(2, 7, 13, 7, 'k'),
                                    c.rect(0, 9, 5, 13, 'k', 'w'), c.rect(10, 9, 15, 13, 'k', 'w'),
                                    c.line(2, 7, 2, 9, 'k'), c.line(13, 7, 13, 9, 'k')),
    'Shapes': lambda c: (c.rect(1, 6, 8, 13, 'k', 'b'), c.ellipse(6, 1, 14, 9, 'k', 'r')),
    'Connector Line Tool': lambda c: (c.rect(0, 1, 5, 5, 'k', 'w'), c.rect(10, 9, 15, 13, 'k', 'w'),
                                      c.line(5, 3, 12, 3, 'k'), c.line(12, 3, 12, 9, 'k')),
    'Text Tool': lambda c: c.art(['kkkkkkkkk', 'k...k...k', '....k....', '....k....', '....k....', '....k....',
                                  '....k....', '....k....', '...kkk...'], 3, 3),
    'Renumber Toolbar': lambda c: (c.ellipse(1, 1, 14, 14, 'k', 'y'), c.text('3', 6, 5, 'k')),
    'Zoom': lambda c: (c.ellipse(1, 1, 10, 10, 'k', 'c'), c.line(9, 9, 14, 14, 'k'), c.line(10, 9, 14, 13, 'k')),
    'Zoom In': lambda c: (c.ellipse(1, 1, 10, 10, 'k', 'w'), c.line(9, 9, 14, 14, 'k'), c.line(3, 5, 8, 5, 'k'),
                          c.line(5, 3, 5, 8, 'k')),
    'Zoom Out': lambda c: (c.ellipse(1, 1, 10, 10, 'k', 'w'), c.line(9, 9, 14, 14, 'k'), c.line(3, 5, 8, 5, 'k')),
    'Bold': lambda c: c.art(['kkkkkk..', '.kk..kk.', '.kk..kk.', '.kkkkk..', '.kk..kk.', '.kk..kk.', '.kk..kk.',
                             'kkkkkk..'], 4, 3),
    'Italic': lambda c: c.art(['...kkkk', '....kk.', '...kk..', '...kk..', '..kk...', '..kk...', '.kk....',
                               'kkkk...'], 4, 3),
    'Underline': lambda c: c.art(['kk...kk', '.k...k.', '.k...k.', '.k...k.', '.k...k.', '..kkk..', '.......',
                                  'kkkkkkk'], 4, 3),
    'Strikethrough': lambda c: (c.art(['.kkkkk.', 'kk...kk', 'kk.....', '.kkkkk.', '.....kk', 'kk...kk',
                                       '.kkkkk.'], 4, 4), c.line(2, 7, 12, 7, 'r')),
    'Square': lambda c: c.rect(2, 2, 13, 13, 'k', 'w'),
    'Rectangle': lambda c: c.rect(1, 4, 14, 11, 'k', 'w'),
    'Circle': lambda c: c.ellipse(1, 1, 14, 14, 'k', 'w'),
    'Ellipse': lambda c: c.ellipse(0, 3, 15, 12, 'k', 'w'),
    'Fill Color': lambda c: (c.line(3, 4, 8, 0, 'k'), c.line(8, 0, 12, 5, 'k'), c.line(3, 4, 7, 9, 'k'),
                             c.line(7, 9, 12, 5, 'k'), c.put(13, 7, 'b'), c.put(13, 8, 'b')),
    'Line Color': lambda c: (c.line(2, 10, 10, 2, 'k'), c.line(3, 10, 11, 2, 'd'), c.line(11, 1, 12, 2, 'k')),
    'Text Color': lambda c: c.art(['...kk...', '..k..k..', '..k..k..', '.kkkkkk.', '.k....k.', 'kk....kk'], 4, 2),
    'Rotate Right': lambda c: (c.ellipse(2, 2, 13, 13, 'k'), c.art(['kkkk', '.kk.', '..k.'], 10, 4)),
    'Rotate Left': lambda c: (c.ellipse(2, 2, 13, 13, 'k'), c.art(['kkkk', '.kk.', '.k..'], 2, 4)),
    'Flip Horizontal': lambda c: (c.line(7, 1, 7, 14, 'g'), c.art(['...k', '..kk', '.kkk', 'kkkk'], 2, 6),
                                  c.art(['k...', 'kk..', 'kkk.', 'kkkk'], 9, 6)),
    'Flip Vertical': lambda c: (c.line(1, 7, 14, 7, 'g'), c.art(['kkkkk', '.kkk.', '..k..'], 5, 2),
                                c.art(['..k..', '.kkk.', 'kkkkk'], 5, 10)),
    'Bring to Front': lambda c: (c.rect(1, 1, 9, 9, 'k', 'w'), c.rect(5, 5, 14, 14, 'k', 'b')),
    'Send to Back': lambda c: (c.rect(5, 5, 14, 14, 'k', 'w'), c.rect(1, 1, 9, 9, 'k', 'b')),
    'Group': lambda c: (c.rect(0, 0, 15, 14, 'g'), c.rect(2, 2, 7, 7, 'k', 'b'), c.ellipse(8, 7, 13, 12, 'k', 'r')),
    'Ungroup': lambda c: (c.rect(1, 1, 7, 7, 'k', 'b'), c.ellipse(8, 8, 14, 14, 'k', 'r')),
    'Align Left': lambda c: (c.line(1, 0, 1, 14, 'k'), c.rect(2, 2, 12, 5, 'k', 'b'), c.rect(2, 9, 8, 12, 'k', 'b')),
    'Align Right': lambda c: (c.line(14, 0, 14, 14, 'k'), c.rect(3, 2, 13, 5, 'k', 'b'), c.rect(7, 9, 13, 12, 'k', 'b')),
    'Align Top': lambda c: (c.line(0, 1, 15, 1, 'k'), c.rect(2, 2, 5, 12, 'k', 'b'), c.rect(9, 2, 12, 8, 'k', 'b')),
    'Align Bottom': lambda c: (c.line(0, 13, 15, 13, 'k'), c.rect(2, 2, 5, 12, 'k', 'b'), c.rect(9, 6, 12, 12, 'k', 'b')),
    'Direct Connector Line': lambda c: c.line(1, 13, 14, 1, 'k'),
    'Right Angle Connector Line': lambda c: (c.line(1, 12, 7, 12, 'k'), c.line(7, 12, 7, 2, 'k'), c.line(7, 2, 14, 2, 'k')),
    'Curved Connector Line': lambda c: c.art(['..........kkkk', '........kk....', '.......k......', '......k.......',
                                              '.....k........', '....k.........', '..kk..........', 'kk............'], 1, 3),
}



def plus(c, x, y, color='G'):
    """A small plus sign centred on (x, y): something added."""
    c.line(x - 2, y, x + 2, y, color)
    c.line(x, y - 2, x, y + 2, color)


def pencil(c, x, y):
    """A pencil whose point is at (x, y), pointing down and left: something edited."""
    c.line(x + 1, y - 1, x + 5, y - 5, 'y')
    c.line(x + 1, y - 2, x + 5, y - 6, 'k')
    c.line(x + 2, y - 1, x + 6, y - 5, 'k')
    c.put(x, y, 'k')
    c.line(x + 5, y - 7, x + 7, y - 5, 'r')


def text_lines(c, rows, color='k'):
    """Lines of text, each (x0, x1, y)."""
    for x0, x1, y in rows:
        c.line(x0, y, x1, y, color)


def arrow_right(c, x, y, color='k'):
    c.art([r.replace('k', color) for r in ['k..', 'kk.', 'kkk', 'kk.', 'k..']], x, y - 2)


def arrow_left(c, x, y, color='k'):
    c.art([r.replace('k', color) for r in ['..k', '.kk', 'kkk', '.kk', '..k']], x - 2, y - 2)


def arrow_up(c, x, y, color='k'):
    c.art([r.replace('k', color) for r in ['..k..', '.kkk.', 'kkkkk']], x - 2, y)


def arrow_down(c, x, y, color='k'):
    c.art([r.replace('k', color) for r in ['kkkkk', '.kkk.', '..k..']], x - 2, y - 2)


def layers(c, top=1, colors=('w', 'w', 'w')):
    """Three sheets seen at a slant, one above the other."""
    for i, fill in reversed(list(enumerate(colors))):
        y = top + i * 4
        c.art(['....kkkkkkkk', '...k' + fill * 8 + 'k', '..k' + fill * 8 + 'k', '.kkkkkkkkk'], 1, y)


def stacked(c, highlight):
    """Three squares one behind another, the one at `highlight` (0 at the back) in blue."""
    for i in range(3):
        c.rect(1 + i * 4, 1 + i * 4, 6 + i * 4, 6 + i * 4, 'k', 'b' if i == highlight else 'w')


def boxes_across(c, y0=5, y1=10):
    for x in (1, 6, 11):
        c.rect(x, y0, x + 3, y1, 'k', 'b')


def boxes_down(c, x0=5, x1=10):
    for y in (1, 6, 11):
        c.rect(x0, y, x1, y + 2, 'k', 'b')


def big_a(c, x0, y0, color='k'):
    c.art([r.replace('k', color) for r in ['..kk..', '.k..k.', '.k..k.', 'kkkkkk', 'k....k', 'k....k']], x0, y0)


def bucket(c):
    c.line(3, 4, 8, 0, 'k'), c.line(8, 0, 12, 5, 'k'), c.line(3, 4, 7, 9, 'k'), c.line(7, 9, 12, 5, 'k')
    c.line(4, 4, 8, 1, 'w'), c.line(5, 5, 8, 2, 'w'), c.put(13, 7, 'b'), c.put(13, 8, 'b')


def shadowed(c, fill='w'):
    c.rect(4, 4, 14, 14, 'g', 'g')
    c.rect(1, 1, 11, 11, 'k', fill)


def cube(c):
    c.art(['....kkkkkkkkk', '...kllllllllk', '..kllllllllkk', '.kllllllllkgk', 'kkkkkkkkkkggk',
           'kwwwwwwwwkggk', 'kwwwwwwwwkggk', 'kwwwwwwwwkggk', 'kwwwwwwwwkggk', 'kwwwwwwwwkgk.',
           'kwwwwwwwwkk..', 'kkkkkkkkkk...'], 1, 1)


MORE_PICTURES = {
    'Align Text Left': lambda c: text_lines(c, [(1, 14, 2), (1, 9, 5), (1, 14, 8), (1, 9, 11)]),
    'Align Text Center': lambda c: text_lines(c, [(1, 14, 2), (4, 11, 5), (1, 14, 8), (4, 11, 11)]),
    'Align Text Right': lambda c: text_lines(c, [(1, 14, 2), (6, 14, 5), (1, 14, 8), (6, 14, 11)]),
    'Horizontal Text Align': lambda c: text_lines(c, [(1, 14, 2), (4, 11, 5), (1, 14, 8), (4, 11, 11)]),
    'Align Text Top': lambda c: (c.rect(0, 0, 15, 14, 'g'), text_lines(c, [(3, 12, 3), (3, 12, 5)], 'b')),
    'Align Text Middle': lambda c: (c.rect(0, 0, 15, 14, 'g'), text_lines(c, [(3, 12, 6), (3, 12, 8)], 'b')),
    'Align Text Bottom': lambda c: (c.rect(0, 0, 15, 14, 'g'), text_lines(c, [(3, 12, 9), (3, 12, 11)], 'b')),
    'Vertical Text Align': lambda c: (c.rect(0, 0, 15, 14, 'g'), text_lines(c, [(5, 13, 6), (5, 13, 8)], 'b'),
                                      arrow_up(c, 2, 2), arrow_down(c, 2, 12), c.line(2, 4, 2, 10, 'k')),
    'Bullets': lambda c: (c.rect(1, 2, 2, 3, 'k', 'k'), c.rect(1, 7, 2, 8, 'k', 'k'), c.rect(1, 12, 2, 13, 'k', 'k'),
                          text_lines(c, [(5, 14, 2), (5, 12, 7), (5, 14, 12)], 'g')),
    'Increase Indent': lambda c: (text_lines(c, [(1, 14, 1), (7, 14, 5), (7, 14, 9), (1, 14, 13)], 'g'),
                                  c.line(1, 7, 3, 7, 'b'), arrow_right(c, 4, 7, 'b')),
    'Decrease Indent': lambda c: (text_lines(c, [(1, 14, 1), (7, 14, 5), (7, 14, 9), (1, 14, 13)], 'g'),
                                  c.line(3, 7, 5, 7, 'b'), arrow_left(c, 2, 7, 'b')),
    'Increase Line Spacing': lambda c: (text_lines(c, [(6, 14, 1), (6, 14, 7), (6, 14, 13)], 'g'),
                                        arrow_up(c, 2, 1, 'b'), c.line(2, 3, 2, 11, 'b'), arrow_down(c, 2, 13, 'b')),
    'Decrease Line Spacing': lambda c: (text_lines(c, [(6, 14, 4), (6, 14, 7), (6, 14, 10)], 'g'),
                                        arrow_down(c, 2, 4, 'b'), c.line(2, 0, 2, 2, 'b'), arrow_up(c, 2, 10, 'b'),
                                        c.line(2, 12, 2, 14, 'b')),
    'Vertical Text': lambda c: (c.text('A', 2, 0, 'k'), c.text('B', 2, 6, 'k'), c.line(11, 1, 11, 11, 'b'),
                                arrow_down(c, 11, 13, 'b')),
    'Rotate Text Left': lambda c: (big_a(c, 1, 8), c.line(6, 2, 11, 2, 'b'), c.line(12, 3, 13, 5, 'b'),
                                   arrow_left(c, 5, 2, 'b')),
    'Rotate Text Right': lambda c: (big_a(c, 8, 8), c.line(4, 2, 9, 2, 'b'), c.line(3, 3, 2, 5, 'b'),
                                    arrow_right(c, 10, 2, 'b')),
    'Fit to Text': lambda c: (c.rect(1, 2, 14, 12, 'b'), big_a(c, 5, 4)),
    'Opaque': lambda c: (c.art(['g.g.g.g.g.g.g.g', '.g.g.g.g.g.g.g.'] * 7 + ['g.g.g.g.g.g.g.g']),
                         c.rect(3, 3, 12, 11, 'k', 'w'), big_a(c, 5, 4, 'b')),
    'Font': lambda c: (big_a(c, 1, 4, 'b'), c.art(['.kk.', '...k', '.kkk', 'k..k', '.kkk'], 9, 5)),
    'Line Weight': lambda c: (c.line(1, 2, 14, 2, 'k'), c.rect(1, 5, 14, 6, 'k', 'k'),
                              c.rect(1, 9, 14, 12, 'k', 'k')),
    'Line Style': lambda c: (c.line(1, 2, 14, 2, 'k'), c.art(['kkk..kkk..kkk..'], 0, 6),
                             c.art(['k.k.k.k.k.k.k.k'], 0, 10), c.art(['kkkk.k.kkkk.k.k'], 0, 13)),
    'Arrowheads': lambda c: (c.line(3, 7, 12, 7, 'k'), arrow_left(c, 2, 7), arrow_right(c, 12, 7)),
    'Source Arrow': lambda c: (c.line(3, 7, 14, 7, 'k'), arrow_left(c, 2, 7)),
    'Destination Arrow': lambda c: (c.line(1, 7, 12, 7, 'k'), arrow_right(c, 12, 7)),
    'Crossovers': lambda c: (c.line(7, 0, 7, 14, 'b'), c.line(0, 9, 4, 9, 'k'), c.line(10, 9, 14, 9, 'k'),
                             c.art(['.kkk.', 'k...k'], 5, 7), c.put(4, 9, 'k'), c.put(10, 9, 'k')),
    'Shadow Style': lambda c: shadowed(c),
    'Shadow/3D': lambda c: shadowed(c, 'b'),
    '3D': lambda c: cube(c),
    'Fill Pattern': lambda c: (c.rect(1, 1, 14, 13, 'k', 'w'),
                               c.art(['b.b.b.b.b.b', '.b.b.b.b.b.'] * 5 + ['b.b.b.b.b.b'], 2, 2)),
    'Fill': lambda c: bucket(c),
    'Format Shape': lambda c: (c.rect(1, 5, 10, 14, 'k', 'b'), c.ellipse(7, 1, 14, 8, 'k', 'y')),
    'Line and Border': lambda c: (c.rect(1, 1, 14, 13, 'b'), c.rect(2, 2, 13, 12, 'b', 'w'), pencil(c, 5, 10)),
    'Format Line': lambda c: (c.line(1, 13, 9, 5, 'b'), c.line(1, 12, 8, 5, 'b'), pencil(c, 8, 7)),
    'Format Diagram': lambda c: (page(c), c.rect(5, 4, 10, 7, 'b', 'b'), c.ellipse(5, 9, 10, 12, 'r', 'r')),
    'Draw Tool': lambda c: (c.line(1, 14, 4, 11, 'k'), c.line(4, 11, 6, 12, 'k'), pencil(c, 7, 8)),
    'Line Tool': lambda c: (c.line(2, 12, 12, 2, 'k'), c.rect(1, 11, 3, 13, 'b', 'b'), c.rect(11, 1, 13, 3, 'b', 'b')),
    'Rotate Tool': lambda c: (c.rect(5, 5, 10, 10, 'k', 'b'), c.ellipse(1, 1, 14, 14, 'g'),
                              c.art(['kkkkk', '.kkk.', '..k..'], 10, 4)),
    'Edit Points': lambda c: (c.line(2, 12, 5, 2, 'k'), c.line(5, 2, 13, 6, 'k'), c.line(13, 6, 10, 13, 'k'),
                              c.line(10, 13, 2, 12, 'k'), c.rect(1, 11, 3, 13, 'k', 'w'),
                              c.rect(4, 1, 6, 3, 'k', 'w'), c.rect(12, 5, 14, 7, 'k', 'w'),
                              c.rect(9, 12, 11, 14, 'k', 'w')),
    'Arrange': lambda c: stacked(c, 2),
    'Order': lambda c: stacked(c, 2),
    'Combine': lambda c: (c.ellipse(1, 3, 10, 12, 'k', 'b'), c.ellipse(5, 3, 14, 12, 'k', 'b'),
                          c.ellipse(5, 3, 10, 12, 'k', 'b')),
    'Layer Manager': lambda c: layers(c, 1, ('w', 'b', 'w')),
    'Edit All Layers': lambda c: (layers(c, 2), pencil(c, 8, 8)),
    'Add Layer': lambda c: (layers(c, 2), plus(c, 12, 2)),
    'Move To Layer': lambda c: (layers(c, 3, ('w', 'w', 'b')), arrow_down(c, 13, 3, 'G'), c.line(13, 0, 13, 1, 'G')),
    'Move Back One Layer': lambda c: (layers(c, 1, ('w', 'w', 'b')), arrow_down(c, 14, 13, 'G')),
    'Move Forward One Layer': lambda c: (layers(c, 3, ('b', 'w', 'w')), arrow_up(c, 14, 0, 'G')),
    'Bring Forward': lambda c: stacked(c, 1),
    'Send Backward': lambda c: (c.rect(1, 1, 6, 6, 'k', 'w'), c.rect(9, 9, 14, 14, 'k', 'w'),
                                c.rect(5, 5, 10, 10, 'k', 'b')),
    'Align': lambda c: (c.line(1, 0, 1, 14, 'k'), c.rect(2, 2, 12, 5, 'k', 'b'), c.rect(2, 9, 8, 12, 'k', 'b')),
    'Align Center': lambda c: (c.line(7, 0, 7, 14, 'k'), c.rect(2, 2, 12, 5, 'k', 'b'), c.rect(4, 9, 10, 12, 'k', 'b')),
    'Align Middle': lambda c: (c.line(0, 7, 15, 7, 'k'), c.rect(2, 2, 5, 12, 'k', 'b'), c.rect(9, 4, 12, 10, 'k', 'b')),
    'Space Evenly': lambda c: (boxes_across(c), c.line(0, 12, 15, 12, 'g')),
    'Space Evenly Across, Centers': lambda c: (boxes_across(c), c.line(2, 12, 12, 12, 'r'),
                                               c.line(2, 11, 2, 13, 'r'), c.line(7, 11, 7, 13, 'r'),
                                               c.line(12, 11, 12, 13, 'r')),
    'Space Evenly Down, Centers': lambda c: (boxes_down(c), c.line(12, 2, 12, 12, 'r'), c.line(11, 2, 13, 2, 'r'),
                                             c.line(11, 7, 13, 7, 'r'), c.line(11, 12, 13, 12, 'r')),
    'Space Evenly Across, Edges': lambda c: (boxes_across(c), c.line(4, 12, 6, 12, 'r'), c.line(9, 12, 11, 12, 'r')),
    'Space Evenly Down, Edges': lambda c: (boxes_down(c), c.line(12, 3, 12, 6, 'r'), c.line(12, 8, 12, 11, 'r')),
    'Make Same Size': lambda c: (c.rect(1, 1, 6, 6, 'k', 'b'), c.rect(8, 8, 13, 13, 'k', 'b')),
    'Make Same Width': lambda c: (c.rect(2, 1, 12, 4, 'k', 'b'), c.rect(2, 6, 12, 9, 'k', 'b'),
                                  c.line(3, 12, 11, 12, 'r'), arrow_left(c, 2, 12, 'r'), arrow_right(c, 12, 12, 'r')),
    'Make Same Height': lambda c: (c.rect(1, 2, 4, 12, 'k', 'b'), c.rect(6, 2, 9, 12, 'k', 'b'),
                                   c.line(12, 3, 12, 11, 'r'), arrow_up(c, 12, 0, 'r'), arrow_down(c, 12, 14, 'r')),
    'Make Same Size, Both': lambda c: (c.rect(1, 1, 6, 6, 'k', 'b'), c.rect(8, 8, 13, 13, 'k', 'b'),
                                       c.line(8, 3, 13, 3, 'r'), c.line(3, 8, 3, 13, 'r')),
    'Make Same Size, Fit To Text': lambda c: (c.rect(0, 2, 15, 12, 'b'), big_a(c, 2, 4), big_a(c, 8, 4)),
    'Add Shape Style': lambda c: (c.rect(1, 5, 10, 14, 'k', 'b'), plus(c, 12, 3)),
    'Edit Shape Styles': lambda c: (c.rect(1, 5, 10, 14, 'k', 'b'), pencil(c, 9, 7)),
    'Add Line Style': lambda c: (c.rect(1, 9, 10, 11, 'k', 'k'), c.line(1, 13, 10, 13, 'k'), plus(c, 12, 3)),
    'Edit Line Styles': lambda c: (c.rect(1, 11, 8, 13, 'k', 'k'), c.line(1, 14, 8, 14, 'k'), pencil(c, 9, 7)),
    'Add Text Style': lambda c: (big_a(c, 1, 8, 'b'), plus(c, 12, 3)),
    'Edit Text Styles': lambda c: (big_a(c, 1, 8, 'b'), pencil(c, 9, 7)),
}
PICTURES.update(MORE_PICTURES)

def window(c, x0, y0, x1, y1):
    """A window with a blue caption."""
    c.rect(x0, y0, x1, y1, 'k', 'w')
    c.rect(x0, y0, x1, y0 + 2, 'k', 'b')


def grid(c, x0, y0, x1, y1, step, color='g'):
    """A table of cells."""
    c.rect(x0, y0, x1, y1, 'k', 'w')
    for x in range(x0 + step, x1, step):
        c.line(x, y0, x, y1, color)
    for y in range(y0 + step, y1, step):
        c.line(x0, y, x1, y, color)


def dots(c, x0, y0, x1, y1, step, color='g'):
    for y in range(y0, y1 + 1, step):
        for x in range(x0, x1 + 1, step):
            c.put(x, y, color)


def note(c, x0=2, y0=1, x1=13, y1=13):
    """A yellow sticky note with a turned corner."""
    c.rect(x0, y0, x1, y1, 'k', 'y')
    c.line(x1 - 3, y1, x1, y1 - 3, 'k')
    text_lines(c, [(x0 + 2, x1 - 2, y0 + 3), (x0 + 2, x1 - 2, y0 + 6)], 'd')


def report(c):
    page(c)
    c.rect(5, 8, 6, 11, 'b', 'b'), c.rect(7, 5, 8, 11, 'r', 'r'), c.rect(9, 7, 10, 11, 'G', 'G')


def number_plate(c, fill='y'):
    c.ellipse(1, 1, 14, 14, 'k', fill)
    c.text('3', 6, 5, 'k')


def cross(c, x, y, color='r'):
    c.line(x - 2, y - 2, x + 2, y + 2, color)
    c.line(x + 2, y - 2, x - 2, y + 2, color)


def polygon(c, points, color='k'):
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        c.line(x0, y0, x1, y1, color)


def handles(c, points, fill='w'):
    for x, y in points:
        c.rect(x - 1, y - 1, x + 1, y + 1, 'k', fill)


def ruler_h(c, y=0):
    c.rect(0, y, 15, y + 3, 'k', 'y')
    for x in range(2, 15, 2):
        c.line(x, y + 1, x, y + (1 if x % 4 else 2), 'k')


def ruler_v(c, x=0):
    c.rect(x, 0, x + 3, 14, 'k', 'y')
    for y in range(2, 14, 2):
        c.line(x + 1, y, x + (1 if y % 4 else 2), y, 'k')


def two_shapes(c):
    c.rect(0, 1, 4, 5, 'k', 'w'), c.rect(10, 9, 14, 13, 'k', 'w')


def text_area(c, y0, y1, fill='w'):
    c.rect(1, y0, 14, y1, 'b', fill)
    c.line(4, (y0 + y1) // 2, 11, (y0 + y1) // 2, 'k')


def header_page(c):
    c.rect(1, 0, 14, 14, 'k', 'w')
    c.rect(1, 0, 14, 5, 'k', 'l')


def gear(c):
    c.ellipse(3, 3, 12, 12, 'k', 'g')
    for x0, y0, x1, y1 in ((7, 1, 8, 2), (7, 13, 8, 14), (1, 7, 2, 8), (13, 7, 14, 8)):
        c.rect(x0, y0, x1, y1, 'k', 'k')
    c.ellipse(6, 6, 9, 9, 'k', 'w')


LEFT_PICTURES = {
    'Send': lambda c: (c.rect(1, 4, 12, 12, 'k', 'w'), c.line(1, 4, 6, 8, 'k'), c.line(12, 4, 7, 8, 'k'),
                       arrow_right(c, 12, 2, 'G'), c.line(8, 2, 11, 2, 'G')),
    'Select': lambda c: (c.art(['k.......', 'kk......', 'kwk.....', 'kwwk....', 'kwwwk...', 'kwwwwk..', 'kwwkkkk.',
                                'kk.kwk..', 'k...kwk.', '.....kk.'], 1, 1), c.rect(9, 8, 14, 13, 'b')),
    'Insert OLE Object': lambda c: (page(c), c.ellipse(5, 6, 10, 11, 'k', 'r'), plus(c, 12, 2, 'G')),
    'OLE Links': lambda c: (c.ellipse(1, 4, 8, 10, 'k'), c.ellipse(7, 4, 14, 10, 'k'), c.line(5, 7, 10, 7, 'b')),
    'Link': lambda c: (c.ellipse(1, 4, 8, 10, 'k'), c.ellipse(7, 4, 14, 10, 'k'), c.line(5, 7, 10, 7, 'b')),
    'Print Note': lambda c: (c.rect(4, 1, 11, 6, 'k', 'y'), c.rect(1, 6, 14, 11, 'k', 'g'),
                             c.rect(4, 10, 11, 14, 'k', 'w')),
    'Fullscreen': lambda c: (c.rect(0, 1, 15, 13, 'k', 'w'), arrow_up(c, 7, 3, 'b'), arrow_down(c, 7, 11, 'b'),
                             arrow_left(c, 3, 7, 'b'), arrow_right(c, 11, 7, 'b')),
    'Rulers': lambda c: (ruler_h(c), ruler_v(c), c.rect(5, 5, 14, 14, 'g', 'w')),
    'View Note': lambda c: note(c),
    'Close Note': lambda c: (note(c, 1, 1, 11, 12), cross(c, 12, 12)),
    'View Guidelines': lambda c: (c.rect(0, 1, 15, 13, 'k', 'w'), c.line(5, 1, 5, 13, 'b'), c.line(0, 9, 15, 9, 'b')),
    'Add Horizontal Guideline': lambda c: (c.rect(0, 3, 15, 13, 'k', 'w'), c.line(0, 9, 15, 9, 'b'),
                                           plus(c, 12, 2)),
    'Add Vertical Guideline': lambda c: (c.rect(0, 3, 15, 13, 'k', 'w'), c.line(5, 3, 5, 13, 'b'), plus(c, 12, 2)),
    'Snap To Grid': lambda c: (dots(c, 1, 1, 13, 13, 3), c.rect(4, 4, 10, 10, 'k', 'b')),
    'Show Grid Dots': lambda c: dots(c, 1, 1, 13, 13, 3, 'k'),
    'Snap Objects To Grid': lambda c: (dots(c, 1, 1, 13, 13, 3), c.rect(4, 4, 10, 10, 'k', 'r')),
    'Protect Document': lambda c: (c.rect(3, 7, 12, 14, 'k', 'y'), c.ellipse(4, 1, 11, 10, 'k'),
                                   c.rect(3, 7, 12, 14, 'k', 'y'), c.put(7, 10, 'k'), c.put(7, 11, 'k')),
    'Customize': lambda c: (c.rect(0, 1, 15, 6, 'k', 'l'), c.rect(2, 3, 3, 4, 'b', 'b'), c.rect(6, 3, 7, 4, 'r', 'r'),
                            pencil(c, 8, 13)),
    'Options': lambda c: gear(c),
    'Visual Basic Editor': lambda c: (window(c, 0, 0, 15, 14), text_lines(c, [(2, 9, 5), (4, 12, 8), (4, 10, 11)], 'b')),
    'VB Script Editor': lambda c: (window(c, 0, 0, 15, 14), text_lines(c, [(2, 9, 5), (4, 12, 8), (2, 10, 11)], 'G')),
    'Edit Code': lambda c: (page(c), text_lines(c, [(5, 9, 4), (5, 10, 7), (5, 8, 10)], 'b'), pencil(c, 8, 12)),
    'Code Assistant': lambda c: (page(c), text_lines(c, [(5, 9, 4), (5, 10, 7)], 'b'),
                                 c.rect(6, 9, 14, 13, 'k', 'y')),
    'Design Mode': lambda c: (c.line(2, 13, 13, 2, 'k'), c.line(2, 13, 2, 9, 'k'), c.line(2, 13, 6, 13, 'k'),
                              c.rect(7, 8, 13, 13, 'b'), c.rect(2, 2, 6, 6, 'b')),
    'VB Properties': lambda c: (c.rect(1, 1, 14, 14, 'k', 'w'), c.line(7, 1, 7, 14, 'g'),
                                text_lines(c, [(3, 5, 4), (3, 5, 7), (3, 5, 10), (9, 12, 4), (9, 12, 7), (9, 12, 10)])),
    'Check Box': lambda c: (c.rect(1, 3, 10, 12, 'k', 'w'), c.art(CHECK_MARK, 2, 5)),
    'Text Box': lambda c: (c.rect(0, 3, 15, 11, 'k', 'w'), c.line(3, 5, 3, 9, 'k'), c.text('A', 5, 5, 'b')),
    'Command Button': lambda c: (c.rect(0, 3, 15, 11, 'k', 'l'), c.line(1, 4, 13, 4, 'w'), c.line(1, 4, 1, 10, 'w'),
                                 c.line(1, 10, 14, 10, 'g'), c.line(5, 7, 10, 7, 'k')),
    'Option Button': lambda c: (c.ellipse(2, 2, 12, 12, 'k', 'w'), c.ellipse(5, 5, 9, 9, 'k', 'k')),
    'List Box': lambda c: (c.rect(0, 1, 15, 14, 'k', 'w'), c.rect(1, 5, 14, 8, 'b', 'b'),
                           text_lines(c, [(3, 11, 3), (3, 9, 10), (3, 10, 12)])),
    'Combo Box': lambda c: (c.rect(0, 3, 15, 11, 'k', 'w'), c.rect(9, 3, 15, 11, 'k', 'l'),
                            c.art(['kkk', '.k.'], 11, 6), c.line(2, 7, 7, 7, 'k')),
    'Toggle Button': lambda c: (c.rect(0, 3, 15, 11, 'k', 'g'), c.line(1, 4, 14, 4, 'd'), c.line(1, 4, 1, 10, 'd'),
                                c.line(5, 7, 10, 7, 'w')),
    'Spin Button': lambda c: (c.rect(3, 0, 11, 14, 'k', 'l'), c.line(3, 7, 11, 7, 'k'), arrow_up(c, 7, 2),
                              arrow_down(c, 7, 11)),
    'Scroll Bar': lambda c: (c.rect(4, 0, 10, 14, 'k', 'l'), c.rect(4, 0, 10, 3, 'k', 'l'),
                             c.rect(4, 11, 10, 14, 'k', 'l'), c.rect(4, 5, 10, 8, 'k', 'g')),
    'Label': lambda c: (c.text('A', 2, 5, 'k'), c.text('B', 6, 5, 'k'), c.line(1, 12, 14, 12, 'g')),
    'Image': lambda c: (c.rect(0, 1, 15, 13, 'k', 'c'), c.ellipse(10, 3, 13, 6, 'y', 'y'),
                        c.art(['....G.....', '...GGG....', '..GGGGG.G.', '.GGGGGGGGG', 'GGGGGGGGGG'], 2, 7)),
    'Controls': lambda c: (c.rect(0, 1, 7, 7, 'k', 'w'), c.art(CHECK_MARK, 0, 1), c.ellipse(8, 1, 14, 7, 'k', 'w'),
                           c.rect(0, 9, 15, 14, 'k', 'l')),
    'More Controls': lambda c: (c.rect(0, 1, 7, 7, 'k', 'w'), c.ellipse(8, 1, 14, 7, 'k', 'w'),
                                c.put(3, 11, 'k'), c.put(7, 11, 'k'), c.put(11, 11, 'k')),
    'Setup Custom Data': lambda c: (grid(c, 0, 1, 12, 13, 4), pencil(c, 9, 13)),
    'Custom Data Options': lambda c: (grid(c, 0, 0, 12, 12, 4), c.ellipse(8, 8, 14, 14, 'k', 'g')),
    'Custom Data Toolbar': lambda c: (c.rect(0, 9, 15, 14, 'k', 'l'), grid(c, 2, 0, 13, 8, 4)),
    'Shape Fields': lambda c: (c.rect(0, 0, 6, 6, 'k', 'b'), grid(c, 3, 5, 15, 14, 3)),
    'Input Report': lambda c: (report(c), arrow_right(c, 0, 3, 'G')),
    'Output Report': lambda c: (report(c), arrow_right(c, 13, 3, 'G')),
    'Metrics Report': lambda c: report(c),
    'Update From Linked Diagrams': lambda c: (c.rect(0, 0, 6, 8, 'k', 'w'), c.rect(9, 6, 15, 14, 'k', 'w'),
                                              c.line(6, 4, 12, 4, 'G'), c.line(12, 4, 12, 5, 'G'),
                                              arrow_down(c, 12, 6, 'G')),
    'New Window': lambda c: (window(c, 0, 0, 10, 9), window(c, 5, 5, 15, 14)),
    'Tile Horizontally': lambda c: (window(c, 0, 0, 15, 6), window(c, 0, 8, 15, 14)),
    'Tile Vertically': lambda c: (window(c, 0, 0, 7, 14), window(c, 8, 0, 15, 14)),
    'Cascade': lambda c: (window(c, 0, 0, 9, 8), window(c, 3, 3, 12, 11), window(c, 6, 6, 15, 14)),
    'Using Help': lambda c: (c.rect(1, 1, 14, 14, 'k', 'b'), c.art(['.www.', 'w...w', '....w', '..ww.', '..w..',
                                                                    '.....', '..w..'], 5, 4)),
    'Tip of the Day': lambda c: (c.ellipse(3, 0, 12, 9, 'k', 'y'), c.rect(5, 9, 10, 13, 'k', 'g'),
                                 c.line(6, 11, 9, 11, 'k')),
    'About': lambda c: (c.ellipse(1, 1, 14, 14, 'k', 'b'), c.rect(7, 3, 8, 4, 'w', 'w'), c.rect(7, 6, 8, 11, 'w', 'w')),
    'Inches': lambda c: (ruler_h(c, 5), c.text('IN', 4, 10, 'b')),
    'Centimeters': lambda c: (ruler_h(c, 5), c.text('CM', 4, 10, 'b')),
    'Insert SPC Chart': lambda c: (c.rect(0, 0, 15, 14, 'k', 'w'), c.line(1, 3, 14, 3, 'r'),
                                   c.line(1, 11, 14, 11, 'r'), c.line(1, 8, 4, 5, 'b'), c.line(4, 5, 7, 9, 'b'),
                                   c.line(7, 9, 10, 6, 'b'), c.line(10, 6, 14, 7, 'b')),
    'Insert Tablex': lambda c: (grid(c, 0, 1, 15, 13, 4), c.rect(0, 1, 15, 4, 'k', 'b')),
    'Insert Legend': lambda c: (c.rect(0, 0, 15, 14, 'k', 'w'), c.rect(2, 2, 4, 4, 'k', 'b'),
                                c.rect(2, 6, 4, 8, 'k', 'r'), c.rect(2, 10, 4, 12, 'k', 'G'),
                                text_lines(c, [(6, 12, 3), (6, 12, 7), (6, 12, 11)])),
    'Insert Field': lambda c: (c.rect(0, 4, 15, 11, 'k', 'w'), c.text('AB', 2, 5, 'b'), c.line(11, 5, 11, 9, 'k')),
    'Renumber Tool': lambda c: (number_plate(c), c.line(11, 14, 15, 10, 'b')),
    'Manual Renumber': lambda c: (number_plate(c), pencil(c, 9, 13)),
    'Auto Renumber': lambda c: (number_plate(c, 'G'),),
    'Show Shape Number': lambda c: (c.rect(0, 4, 10, 14, 'k', 'w'), c.ellipse(7, 0, 14, 7, 'k', 'y'),
                                    c.text('3', 10, 1, 'k')),
    'Hide Shape Number': lambda c: (c.rect(0, 4, 10, 14, 'k', 'w'), c.ellipse(7, 0, 14, 7, 'g', 'l'),
                                    cross(c, 10, 3)),
    'Show All Shape Numbers': lambda c: (c.ellipse(0, 0, 7, 7, 'k', 'y'), c.ellipse(8, 7, 15, 14, 'k', 'y'),
                                         c.ellipse(0, 8, 6, 14, 'k', 'y'), c.ellipse(8, 0, 14, 6, 'k', 'y')),
    'Hide All Shape Numbers': lambda c: (c.ellipse(0, 0, 7, 7, 'g', 'l'), c.ellipse(8, 7, 15, 14, 'g', 'l'),
                                         c.ellipse(0, 8, 6, 14, 'g', 'l'), c.ellipse(8, 0, 14, 6, 'g', 'l'),
                                         cross(c, 7, 7)),
    'Default Number Format': lambda c: (c.rect(0, 2, 15, 12, 'k', 'w'), c.text('3', 2, 5, 'k'), c.put(6, 9, 'k'),
                                        c.text('3', 8, 5, 'k'), c.line(2, 11, 12, 11, 'G')),
    'Number Format': lambda c: (c.rect(0, 2, 15, 12, 'k', 'w'), c.text('3', 2, 5, 'b'), c.put(6, 9, 'b'),
                                c.text('3', 8, 5, 'b')),
    'Format Font Name': lambda c: (c.rect(0, 3, 15, 11, 'k', 'w'), big_a(c, 2, 4, 'b'), c.art(['kkk', '.k.'], 11, 6)),
    'Format Font Size': lambda c: (big_a(c, 0, 6), c.text('A', 8, 8, 'k'), arrow_up(c, 12, 1, 'b')),
    'Edit Text': lambda c: (c.rect(0, 2, 12, 12, 'g', 'w'), big_a(c, 2, 4, 'b'), pencil(c, 8, 13)),
    'Outline': lambda c: c.art(['...kkkkkkk..', '..k.......k.', '.k.........k', 'k..........k', 'k..........k',
                                'k..........k', 'k..........k', '.k........k.', '..kkkkkkkk..'], 2, 3),
    'Convert To Shape': lambda c: (c.line(0, 8, 5, 3, 'k'), c.line(5, 3, 6, 8, 'k'), arrow_right(c, 7, 6, 'G'),
                                   c.rect(10, 3, 15, 10, 'k', 'b')),
    'Convert To Graphic': lambda c: (c.rect(0, 3, 5, 10, 'k', 'b'), arrow_right(c, 6, 6, 'G'),
                                     c.rect(9, 2, 15, 11, 'k', 'c'), c.line(10, 10, 12, 7, 'G'),
                                     c.line(12, 7, 14, 10, 'G')),
    'Replace Shape': lambda c: (c.rect(0, 0, 6, 6, 'k', 'b'), c.ellipse(8, 8, 14, 14, 'k', 'r'),
                                c.line(8, 2, 11, 2, 'k'), c.line(11, 2, 11, 5, 'k'), arrow_down(c, 11, 7)),
    'Show Nodes': lambda c: (polygon(c, [(2, 12), (7, 2), (13, 12)], 'k'), handles(c, [(2, 12), (7, 2), (13, 12)], 'b')),
    'Polygon': lambda c: polygon(c, [(1, 6), (7, 1), (14, 5), (12, 13), (3, 13)]),
    'Smoothed Polygon': lambda c: c.art(['....kkkk......', '..kk....kkk...', '.k.........kk.', 'k............k',
                                         'k............k', 'k...........k.', '.k.........k..', '..kk....kkk...',
                                         '....kkkk......'], 1, 3),
    'Rounded Square': lambda c: c.art(['..kkkkkkkkk..', '.k.........k.', 'k...........k'] + ['k...........k'] * 6 +
                                      ['k...........k', '.k.........k.', '..kkkkkkkkk..'], 1, 1),
    'Rounded Rectangle': lambda c: c.art(['..kkkkkkkkkkk..', '.k...........k.', 'k.............k',
                                          'k.............k', 'k.............k', '.k...........k.',
                                          '..kkkkkkkkkkk..'], 0, 4),
    'Jointed Line': lambda c: (c.line(1, 12, 5, 3, 'k'), c.line(5, 3, 10, 11, 'k'), c.line(10, 11, 14, 2, 'k')),
    'Curved Line': lambda c: c.art(['....kkk........', '..kk...k.......', '.k......k......', 'k........k.....',
                                    '..........k...k', '...........kkk.'], 0, 4),
    'OrgChart Connector Line': lambda c: (c.rect(5, 0, 10, 3, 'k', 'w'), c.line(7, 4, 7, 7, 'k'),
                                          c.line(2, 7, 13, 7, 'k'), c.line(2, 7, 2, 10, 'k'),
                                          c.line(13, 7, 13, 10, 'k'), c.rect(0, 11, 4, 14, 'k', 'w'),
                                          c.rect(11, 11, 15, 14, 'k', 'w')),
    'Cause and Effect Line': lambda c: (c.line(0, 7, 12, 7, 'k'), arrow_right(c, 12, 7), c.line(2, 2, 5, 7, 'k'),
                                        c.line(7, 2, 10, 7, 'k'), c.line(2, 12, 5, 7, 'k'), c.line(7, 12, 10, 7, 'k')),
    'Lightning Bolt Connector Line': lambda c: (c.line(11, 0, 5, 7, 'o'), c.line(5, 7, 10, 7, 'o'),
                                                c.line(10, 7, 3, 14, 'o'), c.line(12, 0, 6, 6, 'k'),
                                                c.line(11, 8, 4, 14, 'k')),
    'Filled Line': lambda c: (c.art(['kkkkkkkkk......', 'kbbbbbbbbkk....', 'kbbbbbbbbbbkk..', 'kbbbbbbbbbbbbk.',
                                     'kkkkkkkkkkkkkkk'], 0, 5)),
    'Preset Styles Toolbar': lambda c: (c.rect(0, 9, 15, 14, 'k', 'l'), c.rect(1, 0, 6, 6, 'k', 'b'),
                                        c.rect(9, 0, 14, 6, 'k', 'r')),
    'Run Drawing Program': lambda c: (c.rect(0, 0, 15, 14, 'k', 'w'), c.ellipse(2, 2, 8, 8, 'r', 'r'),
                                      c.line(6, 13, 14, 5, 'b'), arrow_right(c, 10, 10, 'G')),
    'Export Selected': lambda c: (c.rect(0, 2, 8, 10, 'b'), c.rect(2, 4, 6, 8, 'k', 'b'), c.line(8, 7, 12, 7, 'G'),
                                  c.art(['G..', 'GG.', 'GGG', 'GG.', 'G..'], 12, 5)),
    'Zoom Tool': lambda c: (c.ellipse(1, 1, 10, 10, 'k', 'c'), c.line(9, 9, 14, 14, 'k'), c.line(10, 9, 14, 13, 'k'),
                            c.line(5, 3, 5, 8, 'w'), c.line(3, 5, 8, 5, 'w')),
    'Previous Zoom': lambda c: (c.ellipse(4, 1, 13, 10, 'k', 'c'), c.line(12, 9, 15, 12, 'k'),
                                arrow_left(c, 2, 11, 'b'), c.line(3, 11, 8, 11, 'b')),
    'Execute Runplan': lambda c: c.art(['k........', 'kGk......', 'kGGGk....', 'kGGGGGk..', 'kGGGGGGGk',
                                        'kGGGGGk..', 'kGGGk....', 'kGk......', 'k........'], 4, 3),
    'Stop Runplan': lambda c: c.rect(3, 3, 11, 11, 'k', 'r'),
    'Pause Runplan': lambda c: (c.rect(3, 3, 6, 11, 'k', 'b'), c.rect(8, 3, 11, 11, 'k', 'b')),
    'Step Runplan': lambda c: (c.art(['k......', 'kGk....', 'kGGGk..', 'kGGGGGk', 'kGGGk..', 'kGk....', 'k......'],
                                     2, 4), c.rect(10, 4, 12, 10, 'k', 'k')),
    'Insert Entity': lambda c: (c.ellipse(1, 3, 11, 13, 'k', 'G'), plus(c, 12, 2)),
    'Entity Manager': lambda c: (c.rect(0, 0, 15, 14, 'k', 'w'), c.ellipse(2, 2, 5, 5, 'k', 'G'),
                                 c.ellipse(2, 9, 5, 12, 'k', 'r'), text_lines(c, [(7, 12, 3), (7, 12, 10)])),
    'Reshape': lambda c: (polygon(c, [(1, 13), (5, 2), (13, 6)]), c.line(5, 2, 9, 9, 'g'), c.line(9, 9, 13, 6, 'g'),
                          handles(c, [(5, 2), (9, 9)], 'b')),
    'Connect Shapes': lambda c: (two_shapes(c), c.line(5, 3, 12, 3, 'b'), c.line(12, 3, 12, 8, 'b')),
    'Connect Open': lambda c: (c.line(1, 12, 5, 3, 'k'), c.line(10, 3, 14, 12, 'k'), c.line(5, 3, 10, 3, 'b')),
    'Connect Closed': lambda c: (c.line(1, 12, 5, 3, 'k'), c.line(10, 3, 14, 12, 'k'), c.line(5, 3, 10, 3, 'k'),
                                 c.line(1, 12, 14, 12, 'b')),
    'Disconnect': lambda c: (c.line(1, 12, 5, 3, 'k'), c.line(10, 3, 14, 12, 'k'), c.line(5, 3, 6, 3, 'k'),
                             c.line(9, 3, 10, 3, 'k'), cross(c, 7, 8)),
    'Join': lambda c: (c.rect(1, 1, 9, 9, 'k', 'b'), c.rect(5, 5, 14, 14, 'k', 'b'), c.rect(6, 6, 8, 8, 'b', 'b')),
    'Intersect': lambda c: (c.rect(1, 1, 9, 9, 'k', 'w'), c.rect(5, 5, 14, 14, 'k', 'w'), c.rect(5, 5, 9, 9, 'k', 'b')),
    'Slice': lambda c: (c.rect(1, 3, 14, 12, 'k', 'b'), c.line(9, 0, 5, 14, 'w'), c.line(10, 0, 6, 14, 'k')),
    'Reverse Ends': lambda c: (c.line(3, 4, 14, 4, 'k'), arrow_left(c, 2, 4), c.line(1, 10, 12, 10, 'k'),
                               arrow_right(c, 12, 10)),
    'Select Connect Point': lambda c: (c.rect(1, 1, 11, 11, 'k', 'w'), cross(c, 11, 6, 'b'),
                                       c.art(['k...', 'kk..', 'kwk.', 'kkkk'], 11, 10)),
    'Add Connect Point': lambda c: (c.rect(1, 3, 11, 13, 'k', 'w'), cross(c, 11, 8, 'b'), plus(c, 12, 2)),
    'Delete Connect Point': lambda c: (c.rect(1, 3, 11, 13, 'k', 'w'), cross(c, 11, 8, 'b'), c.line(10, 2, 14, 2, 'r')),
    'Generate Default Connect Points': lambda c: (c.rect(2, 2, 12, 12, 'k', 'w'), cross(c, 7, 2, 'b'),
                                                  cross(c, 7, 12, 'b'), cross(c, 2, 7, 'b'), cross(c, 12, 7, 'b')),
    'Edit Curves': lambda c: (c.art(['....kkk.......', '..kk...kk.....', '.k.......k....', 'k.........k...'], 1, 5),
                              c.line(4, 5, 4, 1, 'g'), handles(c, [(4, 1)], 'b'), pencil(c, 9, 13)),
    'Add Points': lambda c: (c.line(1, 13, 6, 4, 'k'), c.line(6, 4, 12, 12, 'k'), handles(c, [(1, 13), (12, 12)]),
                             handles(c, [(6, 4)], 'b'), plus(c, 12, 2)),
    'Delete Points': lambda c: (c.line(1, 13, 12, 12, 'k'), c.line(1, 13, 6, 4, 'g'), c.line(6, 4, 12, 12, 'g'),
                                handles(c, [(1, 13), (12, 12)]), cross(c, 6, 4)),
    'Edit Rectangle': lambda c: (c.rect(1, 3, 12, 12, 'k', 'w'), handles(c, [(1, 3), (12, 3), (1, 12), (12, 12)], 'b'),
                                 pencil(c, 9, 9)),
    'New Text Area': lambda c: (text_area(c, 5, 13), plus(c, 12, 2)),
    'Delete Text Area': lambda c: (text_area(c, 5, 13), c.line(10, 2, 14, 2, 'r')),
    'Move Text Area To Center': lambda c: (c.rect(0, 0, 15, 14, 'k', 'w'), text_area(c, 5, 9, 'l')),
    'Move Text Area Below': lambda c: (c.rect(2, 0, 13, 7, 'k', 'w'), text_area(c, 9, 14, 'l')),
    'Finished': lambda c: c.art(['..........GG', '.........GG.', 'GG......GG..', '.GG....GG...', '..GG..GG....',
                                 '...GGGG.....', '....GG......'], 2, 4),
    'Reset': lambda c: (c.ellipse(2, 2, 13, 13, 'b'), c.art(['kkkk', '.kk.', '.k..'], 2, 4), c.rect(6, 6, 9, 9, 'b', 'b')),
    'Cancel': lambda c: (c.line(3, 3, 11, 11, 'r'), c.line(11, 3, 3, 11, 'r'), c.line(4, 3, 11, 10, 'r'),
                         c.line(10, 3, 3, 10, 'r')),
    'Shape Library': lambda c: (c.rect(1, 1, 5, 14, 'k', 'b'), c.rect(5, 1, 9, 14, 'k', 'r'),
                                c.rect(10, 2, 14, 14, 'k', 'G')),
    'Components': lambda c: (c.rect(0, 0, 6, 6, 'k', 'b'), c.rect(8, 0, 14, 6, 'k', 'r'), c.rect(0, 8, 6, 14, 'k', 'G'),
                             c.rect(8, 8, 14, 14, 'k', 'y')),
    'Save As Web Page': lambda c: (c.ellipse(1, 1, 14, 14, 'k', 'c'), c.line(1, 7, 14, 7, 'G'),
                                   c.ellipse(5, 1, 10, 14, 'G'), c.line(7, 1, 7, 14, 'G')),
    'Output Window': lambda c: (window(c, 0, 0, 15, 14), c.rect(0, 9, 15, 14, 'k', 'l'), c.line(2, 11, 10, 11, 'k')),
    'View Hidden Lines': lambda c: (c.rect(1, 1, 9, 9, 'k', 'b'), c.art(['k.k.k.k.k'], 6, 5),
                                    c.art(['k', '', 'k', '', 'k', '', 'k', '', 'k'], 14, 6),
                                    c.art(['k.k.k.k.k'], 6, 14), c.art(['k', '', 'k', '', 'k'], 6, 10)),
    'View Page Breaks': lambda c: (c.rect(0, 0, 15, 14, 'k', 'w'), c.art(['b.b.b.b.b.b.b.b'], 0, 7),
                                   c.art(['b', '', 'b', '', 'b', '', 'b', '', 'b', '', 'b', '', 'b'], 8, 1)),
    'Move Up': lambda c: (arrow_up(c, 7, 2, 'b'), c.rect(6, 5, 8, 12, 'b', 'b')),
    'Move Down': lambda c: (c.rect(6, 2, 8, 9, 'b', 'b'), arrow_down(c, 7, 12, 'b')),
    'Rotate By Angle': lambda c: (c.line(1, 13, 14, 13, 'k'), c.line(1, 13, 10, 3, 'k'),
                                  c.art(['...b', '..b.', '..b.', '.b..', '.b..', 'b...'], 6, 7)),
}
for header, draw in (
        ('Select Font', lambda c: big_a(c, 4, 7, 'b')), ('Insert Page #', lambda c: c.text('3', 6, 7, 'b')),
        ('Insert Num Pages', lambda c: (c.text('3', 3, 7, 'b'), c.text('3', 9, 7, 'b'))),
        ('Insert Date', lambda c: grid(c, 3, 7, 12, 13, 3, 'b')),
        ('Insert Time', lambda c: (c.ellipse(4, 6, 11, 13, 'k', 'w'), c.line(7, 7, 7, 9, 'k'), c.line(7, 9, 9, 9, 'k'))),
        ('Insert File Name', lambda c: (c.rect(5, 6, 10, 13, 'k', 'w'), text_lines(c, [(3, 12, 4)], 'b'))),
        ('Insert Diagram Name', lambda c: (c.rect(4, 7, 7, 10, 'k', 'b'), c.ellipse(8, 9, 12, 13, 'k', 'r'))),
        ('Insert Field', lambda c: (c.rect(2, 7, 13, 12, 'k', 'w'), c.text('AB', 4, 7, 'b')))):
    LEFT_PICTURES[header + ' - Header'] = lambda c, draw=draw: (header_page(c), text_lines(c, [(3, 12, 2)], 'g'),
                                                                draw(c))
PICTURES.update(LEFT_PICTURES)


def letters(name):
    words = [w for w in re.split(r'[^A-Za-z0-9]+', name) if w]
    if len(words) >= 2:
        return (words[0][0] + words[1][0]).upper()
    return name[:2].upper() if name else ''


def picture(name, scale=1):
    cell = Cell(scale)
    draw = PICTURES.get(name)
    if draw:
        draw(cell)
    else:
        # No picture of its own: a small plate with the command's initials.
        cell.rect(1, 3, 13, 11, 'g', 'w')
        cell.text(letters(name), 3, 5, 'b')
    return cell


def write_bmp(path, cells, columns, cell_height=H):
    cell_width = cells[0].width if cells else W
    cell_height = cells[0].height if cells and cell_height == H else cell_height
    rows = (len(cells) + columns - 1) // columns
    width, height = columns * cell_width, rows * cell_height
    grid = [[MASK] * width for _ in range(height)]
    for i, cell in enumerate(cells):
        ox, oy = (i % columns) * cell_width, (i // columns) * cell_height
        for y in range(cell_height):
            grid[oy + y][ox:ox + cell_width] = cell.pixels[y]
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for r, g, b in grid[y]:
            row += bytes((b, g, r))
        data += row + bytes(stride - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    Path(path).write_bytes(header + info + data)


def records(table):
    source = Path(__file__).resolve().parent.parent / 'src/ui/common/command_table.cpp'
    text = source.read_text()
    body = text[text.index(table):]
    body = body[:body.index('};')]
    return re.findall(r'\{Kind::(\w+), (\d+), (\d+), (\d+), \w+, "([^"]*)"\}', body)


CHECK_MARK = ['.......k', '......kk', 'k....kkk', 'kk..kkk.', 'kkkkkk..', '.kkkk...', '..kk....']


def write_mono_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = ((width + 31) // 32) * 4
    data = bytearray()
    for row in reversed(rows):
        bits = 0
        for x, ch in enumerate(row):
            if ch == '.':
                bits |= 1 << (stride * 8 - 1 - x)
        data += bits.to_bytes(stride, 'big')
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    header = struct.pack('<2sIHHI', b'BM', 62 + len(data), 0, 0, 62)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 1, 0, len(data), 2835, 2835, 2, 2)
    Path(path).write_bytes(header + info + palette + data)


def check_boxes():
    """The tree's check boxes on magenta: none, empty and checked."""
    magenta = (255, 0, 255)
    cells = []
    for kind in range(3):
        cell = Cell()
        cell.pixels = [[magenta] * W for _ in range(16)]
        if kind:
            cell.rect(2, 2, 13, 13, 'g', 'w')
            cell.rect(3, 3, 12, 12, 'k', 'w')
        if kind == 2:
            cell.art(CHECK_MARK, 4, 5)
        cells.append(cell)
    return cells


def control_images():
    """The More Controls picker's images on green: none, a class and a control."""
    green = (0, 255, 0)
    cells = []
    for kind in range(3):
        cell = Cell()
        cell.pixels = [[green] * W for _ in range(16)]
        if kind == 1:
            cell.rect(3, 3, 12, 12, 'k', 'l')
        if kind == 2:
            cell.rect(1, 3, 14, 12, 'k', 'w')
            cell.rect(3, 5, 8, 10, 'g', 'l')
            cell.line(10, 6, 12, 6, 'b')
            cell.line(10, 9, 12, 9, 'b')
        cells.append(cell)
    return cells


def main():
    main_path, styles_path, check_path, boxes_path, controls_path, large_path = sys.argv[1:7]
    write_bmp(controls_path, control_images(), 3, 16)
    write_mono_bmp(check_path, CHECK_MARK)
    write_bmp(boxes_path, check_boxes(), 3, 16)
    cells = {}
    for kind, _, column, row, name in records('kCommandRecords[]'):
        if kind != 'Control':
            cells[int(row) * COLUMNS + int(column)] = picture(name)
    count = max(cells) + 1
    write_bmp(main_path, [cells.get(i, Cell()) for i in range(count)], COLUMNS)
    large = {}
    for kind, _, column, row, name in records('kCommandRecords[]'):
        if kind != 'Control':
            large[int(row) * COLUMNS + int(column)] = picture(name, 2)
    write_bmp(large_path, [large.get(i, Cell(2)) for i in range(count)], COLUMNS)
    styles = records('kTextStyleRecords[]')
    write_bmp(styles_path, [picture(name) for _, _, _, _, name in styles], max(len(styles), 1))


if __name__ == '__main__':
    main()
