#!/usr/bin/env python3
"""Draws the small pictures of the dialogs, each on its mask colour: the page orientations and page orders of the Page
Setup sheet (32 x 32, light grey), the Layer Manager's column headings (24 x 16, pure blue), its current-layer marker
(16 x 16, light grey) and its picture of stacked layers, the directions of Rotate By Angle (24 x 24, light grey), and
the Insert Table dialog's view buttons (16 x 15, light grey) and picture. Run it after changing a picture:
    tools/dialog_pictures.py resources
"""
import math
import struct
import sys
from pathlib import Path

GREY = (192, 192, 192)
BLUE = (0, 0, 255)
INK = {
    'k': (0, 0, 0), 'w': (255, 255, 255), 'g': (128, 128, 128), 'd': (64, 64, 64), 'b': (0, 0, 160),
    'r': (192, 0, 0), 'G': (0, 128, 0), 'y': (224, 192, 0), 'l': (224, 224, 224),
}


class Canvas:
    def __init__(self, width, height, mask):
        self.width, self.height = width, height
        self.pixels = [[mask] * width for _ in range(height)]

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = INK.get(colour, colour)

    def fill(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.dot(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.dot(x, top, colour)
            self.dot(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.dot(left, y, colour)
            self.dot(right - 1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for step in range(steps + 1):
            self.dot(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps, colour)

    def arrow_head(self, x, y, dx, dy, colour, size=3):
        """A filled head at (x, y) pointing along (dx, dy)."""
        length = math.hypot(dx, dy) or 1
        ux, uy = dx / length, dy / length
        for back in range(size + 1):
            half = back
            cx, cy = x - ux * back, y - uy * back
            for side in range(-half, half + 1):
                self.dot(cx - uy * side, cy + ux * side, colour)

    def arc(self, cx, cy, radius, start, end, colour):
        """Degrees counterclockwise from the right, on screen (y grows down)."""
        steps = int(abs(end - start) * radius / 20) + 8
        for step in range(steps + 1):
            angle = math.radians(start + (end - start) * step / steps)
            self.dot(cx + radius * math.cos(angle), cy - radius * math.sin(angle), colour)

    def page(self, left, top, right, bottom, lines=True):
        """A sheet of paper with a folded corner and lines of text."""
        fold = 4
        self.fill(left, top, right, bottom, 'w')
        self.frame(left, top, right, bottom, 'k')
        for step in range(fold):
            for x in range(right - fold + step, right):
                self.dot(x, top + step, GREY)
        self.line(right - fold - 1, top, right - 1, top + fold, 'k')
        self.line(right - fold - 1, top, right - fold - 1, top + fold, 'k')
        self.line(right - fold - 1, top + fold, right - 1, top + fold, 'k')
        if lines:
            for y in range(top + fold + 3, bottom - 3, 3):
                self.line(left + 3, y, right - 4, y, 'g')


def write_bmp(path, canvases):
    width = sum(c.width for c in canvases)
    height = canvases[0].height
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for canvas in canvases:
            for (r, g, b) in canvas.pixels[y]:
                row += bytes((b, g, r))
        body += row + bytes(stride - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    Path(path).write_bytes(header + info + body)


def page_setup_pictures():
    portrait = Canvas(32, 32, GREY)
    portrait.page(8, 3, 25, 29)
    landscape = Canvas(32, 32, GREY)
    landscape.page(3, 8, 29, 25)
    orders = []
    for across_first in (True, False):
        canvas = Canvas(32, 32, GREY)
        for row in range(2):
            for column in range(2):
                canvas.page(2 + column * 16, 2 + row * 16, 14 + column * 16, 14 + row * 16, lines=False)
        # The path from the first page to the last, through the others in their order.
        if across_first:
            points = [(8, 8), (24, 8), (8, 24), (24, 24)]
        else:
            points = [(8, 8), (8, 24), (24, 8), (24, 24)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            canvas.line(x0, y0, x1, y1, 'b')
        (x0, y0), (x1, y1) = points[-2], points[-1]
        canvas.arrow_head(x1, y1, x1 - x0, y1 - y0, 'b')
        orders.append(canvas)
    return [portrait, landscape] + orders


def layer_headings():
    visible = Canvas(24, 16, BLUE)
    for x in range(5, 19):
        spread = 4 * math.sin(math.pi * (x - 5) / 13)
        visible.dot(x, 8 - spread, 'k')
        visible.dot(x, 8 + spread, 'k')
    visible.fill(10, 6, 14, 11, 'k')
    visible.dot(11, 7, 'w')
    locked = Canvas(24, 16, BLUE)
    locked.arc(12, 6, 4, 0, 180, 'k')
    locked.line(8, 6, 8, 8, 'k')
    locked.line(16, 6, 16, 8, 'k')
    locked.fill(6, 8, 18, 15, 'y')
    locked.frame(6, 8, 18, 15, 'k')
    locked.fill(11, 10, 13, 13, 'k')
    printable = Canvas(24, 16, BLUE)
    printable.fill(8, 1, 16, 6, 'w')
    printable.frame(8, 1, 16, 6, 'k')
    printable.fill(4, 6, 20, 12, 'g')
    printable.frame(4, 6, 20, 12, 'k')
    printable.fill(8, 10, 16, 15, 'w')
    printable.frame(8, 10, 16, 15, 'k')
    printable.dot(17, 8, 'G')
    hidden = Canvas(24, 16, BLUE)
    for x in range(5, 19):
        hidden.dot(x, 8 + 4 * math.sin(math.pi * (x - 5) / 13), 'k')
    hidden.line(6, 13, 18, 3, 'r')
    current = Canvas(24, 16, BLUE)
    current.line(6, 13, 16, 3, 'k')
    current.line(7, 14, 17, 4, 'y')
    current.line(8, 14, 18, 4, 'k')
    current.line(16, 3, 18, 5, 'k')
    current.line(5, 15, 7, 13, 'k')
    return [visible, locked, printable, hidden, current]


def layer_marker():
    marker = Canvas(16, 16, GREY)
    for step in range(6):
        marker.line(5 + step, 2 + step, 5 + step, 13 - step, 'b')
    return marker


def layer_picture():
    picture = Canvas(56, 48, GREY)
    for index, colour in enumerate(('w', 'l', 'w')):
        offset = index * 8
        top = 26 - offset
        # A sheet seen from above at a slant.
        for y in range(12):
            shift = 12 - y
            picture.line(4 + shift + index * 2, top + y, 36 + shift + index * 2, top + y, colour)
        picture.line(16 + index * 2, top, 48 + index * 2 - 1, top, 'k')
        picture.line(4 + index * 2, top + 12, 36 + index * 2, top + 12, 'k')
        picture.line(16 + index * 2, top, 4 + index * 2, top + 12, 'k')
        picture.line(47 + index * 2 - 1, top, 36 + index * 2, top + 12, 'k')
    return picture


def rotate_pictures():
    pictures = []
    for clockwise in (True, False):
        canvas = Canvas(24, 24, GREY)
        start, end = (150, -120) if clockwise else (30, 300)
        canvas.arc(12, 12, 8, start, end, 'b')
        canvas.arc(12, 12, 7, start, end, 'b')
        angle = math.radians(end)
        x, y = 12 + 7.5 * math.cos(angle), 12 - 7.5 * math.sin(angle)
        # Along the circle, in the direction of travel.
        direction = -1 if clockwise else 1
        dx, dy = -math.sin(angle) * direction, -math.cos(angle) * direction
        canvas.arrow_head(x + dx * 2, y + dy * 2, dx, dy, 'b', size=4)
        pictures.append(canvas)
    turned = Canvas(24, 24, GREY)
    corners = [(12 + 9 * math.cos(math.radians(a)), 12 - 6 * math.sin(math.radians(a))) for a in (30, 120, 210, 300)]
    for y in range(24):
        for x in range(24):
            inside = all((bx - ax) * (y - ay) - (by - ay) * (x - ax) <= 0
                         for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]))
            if inside:
                turned.dot(x, y, 'w')
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        turned.line(round(ax), round(ay), round(bx), round(by), 'k')
    pictures.append(turned)
    return pictures


def table_views():
    icons = Canvas(16, 15, GREY)
    for row in range(2):
        for column in range(2):
            icons.fill(2 + column * 7, 1 + row * 7, 7 + column * 7, 6 + row * 7, 'b')
    rows = Canvas(16, 15, GREY)
    for row in range(4):
        rows.fill(1, 1 + row * 4, 4, 4 + row * 4, 'b')
        rows.line(6, 2 + row * 4, 14, 2 + row * 4, 'k')
    return [icons, rows]


def table_picture():
    picture = Canvas(72, 96, GREY)
    picture.fill(4, 8, 68, 88, 'w')
    picture.fill(4, 8, 68, 20, 'l')
    for x in (4, 25, 46, 67):
        picture.line(x, 8, x, 87, 'k')
    for y in (8, 20, 42, 64, 87):
        picture.line(4, y, 67, y, 'k')
    # A shape snapped into a cell.
    picture.fill(30, 26, 42, 37, 'b')
    picture.frame(30, 26, 42, 37, 'k')
    return picture


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else 'resources')
    write_bmp(folder / 'page_setup_pictures.bmp', page_setup_pictures())
    write_bmp(folder / 'layer_headings.bmp', layer_headings())
    write_bmp(folder / 'layer_marker.bmp', [layer_marker()])
    write_bmp(folder / 'layer_picture.bmp', [layer_picture()])
    write_bmp(folder / 'rotate_pictures.bmp', rotate_pictures())
    write_bmp(folder / 'table_views.bmp', table_views())
    write_bmp(folder / 'table_picture.bmp', [table_picture()])


if __name__ == '__main__':
    main()
