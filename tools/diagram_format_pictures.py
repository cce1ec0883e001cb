#!/usr/bin/env python3
"""Draws the pictures of the format pages and of the Format Diagram pages: the kinds of line, the signs beside the
colour, style and width controls, the filled line, the kinds of fill, the signs of the line ends and of the effects,
and the strip of the lane sizes page's lengths. Each is an eight-bit bitmap in black, the two greys and white,
which the pages map to the system's colours; the light grey is the background the pages leave out. Run it after
changing a picture:
    tools/diagram_format_pictures.py resources
"""
import os
import struct
import sys

# Black, the grey left out, the shadow grey, and white.
PALETTE = [(0, 0, 0), (192, 192, 192), (128, 128, 128), (255, 255, 255)]
INK, FACE, SHADOW, LIGHT = range(4)
PIXELS = {'#': INK, '.': FACE, 's': SHADOW, 'w': LIGHT}


def lane_line(kind, width=36, height=12):
    rows = [[FACE] * width for _ in range(height)]
    middle = height // 2
    if kind == 'none':
        # A dotted rule in the shadow colour: where a line would run, and that none does.
        for x in range(2, width - 2, 3):
            rows[middle][x] = SHADOW
    else:
        thickness = 1 if kind == 'thin' else 3
        for y in range(middle - thickness // 2, middle - thickness // 2 + thickness):
            for x in range(2, width - 2):
                rows[y][x] = INK
    return rows


def drawn(*lines):
    """A picture from rows of '#' black, 's' shadow, 'w' white and '.' background."""
    return [[PIXELS[c] for c in line] for line in lines]


# Beside a fill colour: a tipped paint can pouring.
FILL_COLOR = drawn(
    '................',
    '......##........',
    '.....#..#.......',
    '.....#...#......',
    '....####..#.....',
    '...#wwww#..#....',
    '..#wwwwww#.#....',
    '.#wwwwwwww#ss...',
    '#wwwwwwwwww#ss..',
    '.#wwwwwwww#.sss.',
    '..#wwwwww#..sss.',
    '...#wwww#...sss.',
    '....#ww#.....s..',
    '.....##.........',
    '................',
    '................')

# Beside a line colour: a pencil that has drawn a line.
LINE_COLOR = drawn(
    '................',
    '...........##...',
    '..........#ww#..',
    '.........#ww#s#.',
    '........#ww#s#..',
    '.......#ww#s#...',
    '......#ww#s#....',
    '.....#ww#s#.....',
    '....#ww#s#......',
    '...#ww#s#.......',
    '...#w#s#........',
    '...##s#.........',
    '...###..........',
    '................',
    '.##############.',
    '................')

# Beside a dash style: a solid, a dashed and a dotted rule.
LINE_STYLE = drawn(
    '................',
    '................',
    '................',
    '.##############.',
    '................',
    '................',
    '................',
    '.###..###..###..',
    '................',
    '................',
    '................',
    '.#.#.#.#.#.#.#..',
    '................',
    '................',
    '................',
    '................')

# Beside a width: rules of one, two and three pixels.
LINE_WIDTH = drawn(
    '................',
    '................',
    '.##############.',
    '................',
    '................',
    '.##############.',
    '.##############.',
    '................',
    '................',
    '.##############.',
    '.##############.',
    '.##############.',
    '................',
    '................',
    '................',
    '................')

# Beside the filled-line box: a broad line, white inside its outline.
FILLED_LINE = drawn(
    '................',
    '................',
    '................',
    '................',
    '................',
    '.##############.',
    '#wwwwwwwwwwwwww#',
    '#wwwwwwwwwwwwww#',
    '#wwwwwwwwwwwwww#',
    '.##############s',
    '..ssssssssssssss',
    '................',
    '................',
    '................',
    '................',
    '................')


def fill_kind(kind):
    """A square covered as the fill type covers an area: not at all, by one colour, a pattern or a gradient."""
    rows = [[FACE] * 16 for _ in range(16)]
    for y in range(2, 14):
        for x in range(2, 14):
            edge = y in (2, 13) or x in (2, 13)
            if edge:
                rows[y][x] = INK
            elif kind == 'none':
                rows[y][x] = LIGHT
            elif kind == 'solid':
                rows[y][x] = SHADOW
            elif kind == 'pattern':
                rows[y][x] = INK if (x + y) % 3 == 0 else LIGHT
            else:
                # White at the left, black at the right, the greys dithered between.
                shade = (x - 3) / 9
                rows[y][x] = LIGHT if shade < 0.25 else SHADOW if shade < 0.5 or (shade < 0.75 and (x + y) % 2) \
                    else INK
    if kind == 'none':
        # Crossed out: nothing covers it.
        for i in range(3, 13):
            rows[i][i] = SHADOW
            rows[i][15 - i] = SHADOW
    for i in range(3, 15):
        rows[14][i] = SHADOW
        rows[i][14] = SHADOW
    return rows


def blank(width=16, height=16):
    return [[FACE] * width for _ in range(height)]


def strip(*images):
    """Pictures side by side, as an image list loads them."""
    return [sum((image[y] for image in images), []) for y in range(len(images[0]))]


# Beside the arrowhead lists: a line ending in an arrowhead.
ARROWHEAD = drawn(
    '................',
    '................',
    '................',
    '................',
    '..........#.....',
    '..........##....',
    '..........###...',
    '.#############..',
    '.##############.',
    '.#############..',
    '..........###...',
    '..........##....',
    '..........#.....',
    '................',
    '................',
    '................')

# Beside the arrowhead sizes: a small and a large arrowhead.
ARROWHEAD_SIZE = drawn(
    '................',
    '................',
    '.........#......',
    '.........##.....',
    '.........###....',
    '.........####...',
    '.#..........###.',
    '.##.........####',
    '.###........###.',
    '.##......####...',
    '.#.......###....',
    '.........##.....',
    '.........#......',
    '................',
    '................',
    '................')

# Beside the crossover styles: a line that hops over another.
CROSSOVER = drawn(
    '................',
    '.......#........',
    '.......#........',
    '.......#........',
    '.....#####......',
    '....#..#..#.....',
    '...#...#...#....',
    '####...#...#####',
    '.......#........',
    '.......#........',
    '.......#........',
    '.......#........',
    '.......#........',
    '.......#........',
    '.......#........',
    '................')

# Beside the crossover size: a small and a large hop.
CROSSOVER_SIZE = drawn(
    '................',
    '................',
    '................',
    '................',
    '.........####...',
    '........#....#..',
    '..##...#......#.',
    '.#..#..#......#.',
    '#....###......##',
    '................',
    '................',
    '................',
    '................',
    '................',
    '................',
    '................')

# The line ends page's signs, by their places in the strip.
LINE_END_SIGNS = strip(*[{3: ARROWHEAD, 8: CROSSOVER, 12: ARROWHEAD_SIZE, 13: CROSSOVER_SIZE}.get(i, blank())
                         for i in range(14)])

# Beside the kinds of effect: a plain square, one with a shadow and a block.
EFFECT_SIGNS = strip(
    drawn(
        '................',
        '................',
        '..##########....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..#wwwwwwww#....',
        '..##########....',
        '................',
        '................',
        '................',
        '................'),
    drawn(
        '................',
        '................',
        '.##########.....',
        '.#wwwwwwww#.....',
        '.#wwwwwwww#ss...',
        '.#wwwwwwww#ss...',
        '.#wwwwwwww#ss...',
        '.#wwwwwwww#ss...',
        '.#wwwwwwww#ss...',
        '.#wwwwwwww#ss...',
        '.#wwwwwwww#ss...',
        '.##########ss...',
        '...ssssssssss...',
        '...ssssssssss...',
        '................',
        '................'),
    drawn(
        '................',
        '....##########..',
        '...#ssssssss##..',
        '..#ssssssss#s#..',
        '.##########ss#..',
        '.#wwwwwwww#ss#..',
        '.#wwwwwwww#ss#..',
        '.#wwwwwwww#ss#..',
        '.#wwwwwwww#ss#..',
        '.#wwwwwwww#ss#..',
        '.#wwwwwwww#s#...',
        '.#wwwwwwww##....',
        '.##########.....',
        '................',
        '................',
        '................'))

# Beside the shadow's colour: a shadow being painted, the brush over it.
SHADOW_COLOR = drawn(
    '...........##...',
    '..........#ww#..',
    '.........#ww#...',
    '.######.#ww#....',
    '.#wwww##ww#.....',
    '.#wwww#ww#s.....',
    '.#wwww###ss.....',
    '.#wwww##sss.....',
    '.######sss......',
    '...ssssssss.....',
    '...ssssssss.....',
    '................',
    '................',
    '................',
    '................',
    '................')

# Beside the shadow's offset and the block's depth: how far the shadow falls from the square.
EFFECT_OFFSET = drawn(
    '................',
    '.######.........',
    '.#wwww#.........',
    '.#wwww#.........',
    '.#wwww#.........',
    '.######.........',
    '.......#........',
    '........#.......',
    '.........#..#...',
    '..........#.#...',
    '...........##...',
    '.........####...',
    '................',
    '..........sssss.',
    '..........sssss.',
    '................')


# The lane sizes page's lengths, side by side: the margin between a lane's shapes and its edge, the margin after the
# last shape along the lane, and a lane's size across.
LANE_LENGTHS = drawn(
    '################' '...............#' '################',
    '.......#........' '...............#' '.......#........',
    '......###.......' '...............#' '......###.......',
    '.....#.#.#......' '###############.' '.....#.#.#......',
    '.......#........' '...............#' '.......#........',
    '....######......' '.#####.........#' '.......#........',
    '....#wwww#s.....' '.#www#s........#' '.......#........',
    '....#wwww#s.....' '.#www#s.#....#.#' '.......#........',
    '....#wwww#s.....' '.#www#s##....###' '.......#........',
    '....#wwww#s.....' '.#www#s#########' '.......#........',
    '....######s.....' '.#####s##....###' '.......#........',
    '.....ssssss.....' '..ssssss#....#.#' '.....#.#.#......',
    '................' '...............#' '......###.......',
    '................' '################' '.......#........',
    '................' '...............#' '................',
    '################' '...............#' '################')

PICTURES = {
    'lane_line_none.bmp': lane_line('none'),
    'lane_line_thin.bmp': lane_line('thin'),
    'lane_line_thick.bmp': lane_line('thick'),
    'fill_color.bmp': FILL_COLOR,
    'line_color.bmp': LINE_COLOR,
    'line_style.bmp': LINE_STYLE,
    'line_width.bmp': LINE_WIDTH,
    'lane_lengths.bmp': LANE_LENGTHS,
    'filled_line.bmp': FILLED_LINE,
    'fill_none.bmp': fill_kind('none'),
    'fill_solid.bmp': fill_kind('solid'),
    'fill_pattern.bmp': fill_kind('pattern'),
    'fill_gradient.bmp': fill_kind('gradient'),
    'line_end_signs.bmp': LINE_END_SIGNS,
    'effect_signs.bmp': EFFECT_SIGNS,
    'shadow_color.bmp': SHADOW_COLOR,
    'effect_offset.bmp': EFFECT_OFFSET,
}


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    assert all(len(row) == width for row in rows), path
    stride = (width + 3) & ~3
    data = b''.join(bytes(row) + b'\0' * (stride - width) for row in reversed(rows))
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE + [(0, 0, 0)] * (256 - len(PALETTE)))
    offset = 14 + 40 + len(colours)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(path, 'wb') as file:
        file.write(header + info + colours + data)


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else 'resources'
    for name, rows in PICTURES.items():
        write_bmp(os.path.join(folder, name), rows)
