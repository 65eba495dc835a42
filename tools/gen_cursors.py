#!/usr/bin/env python3
"""Generate the system cursors as cursor (.CUR) files.

The cursor section of the configuration (res/conf/cursorinfo.cfg) names the
file of each system cursor ("cursor<n>=<name>.cur"); this script draws the
shape of each name and writes the files. Every cursor is 32 x 32: a white
shape with a black outline over a transparent background, stored as a 1-bit
image with its AND mask; the wait cursor is a 4-bit colour image.
"""
import argparse
import math
import os
import re
import struct
import sys

SIZE = 32
# Pixel kinds of a drawing.
CLEAR, OUTLINE, FILL = 0, 1, 2
# The standard 16-colour palette (B, G, R, 0 in the file); the toolkit uses
# its own built-in copy of it for 4-bit cursors.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
YELLOW, WHITE, BLACK = 11, 15, 0


def fail(msg):
    sys.stderr.write("gen_cursors: %s\n" % msg)
    sys.exit(1)


class Canvas:
    def __init__(self):
        self.fill = [[False] * SIZE for _ in range(SIZE)]
        self.colour = [[WHITE] * SIZE for _ in range(SIZE)]

    def plot(self, x, y, colour=WHITE):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.fill[y][x] = True
            self.colour[y][x] = colour

    def polygon(self, points, colour=WHITE):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(points, x + 0.5, y + 0.5):
                    self.plot(x, y, colour)

    def line(self, x0, y0, x1, y1, width=1.0, colour=WHITE):
        for y in range(SIZE):
            for x in range(SIZE):
                if segment_distance(x, y, x0, y0, x1, y1) <= width / 2.0:
                    self.plot(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour=WHITE):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.plot(x, y, colour)

    def ring(self, cx, cy, radius, width):
        for y in range(SIZE):
            for x in range(SIZE):
                if abs(math.hypot(x - cx, y - cy) - radius) <= width / 2.0:
                    self.plot(x, y)

    def kinds(self):
        """Each pixel's kind: the shape, its 8-neighbour outline, or clear."""
        out = [[CLEAR] * SIZE for _ in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                if self.fill[y][x]:
                    out[y][x] = FILL
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        nx, ny = x + dx, y + dy
                        if 0 <= nx < SIZE and 0 <= ny < SIZE and self.fill[ny][nx]:
                            out[y][x] = OUTLINE
        return out


def inside(points, px, py):
    result = False
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            if px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                result = not result
    return result


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


# ---- Shapes: each draws on a canvas and answers its hot spot.

ARROW = [(1, 1), (1, 19), (5.5, 15), (9, 22.5), (11.5, 21.5), (8, 14), (13.5, 14)]


def arrow(c, dx=0, dy=0, scale=1.0):
    c.polygon([(dx + x * scale, dy + y * scale) for x, y in ARROW])


def double_arrow(c, x0, y0, x1, y1):
    """A shaft with an arrow head at both ends."""
    c.line(x0, y0, x1, y1, 2)
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    for (tx, ty, sx, sy) in ((x0, y0, ux, uy), (x1, y1, -ux, -uy)):
        back_x, back_y = tx + sx * 6, ty + sy * 6
        c.polygon([(tx, ty), (back_x - sy * 5, back_y + sx * 5), (back_x + sy * 5, back_y - sx * 5)])


def draw_arrow(c):
    arrow(c)
    return 1, 1


def draw_ibeam(c):
    c.rect(15, 7, 16, 24)
    c.rect(11, 6, 14, 7)
    c.rect(17, 6, 20, 7)
    c.rect(11, 24, 14, 25)
    c.rect(17, 24, 20, 25)
    return 15, 16


def draw_hand(c):
    c.rect(12, 2, 15, 16)   # pointing finger
    c.rect(16, 10, 18, 17)  # folded fingers
    c.rect(19, 11, 21, 18)
    c.rect(22, 12, 24, 19)
    c.rect(8, 14, 11, 20)   # thumb
    c.polygon([(9, 17), (24, 17), (23, 26), (11, 26)])  # palm
    return 13, 2


def draw_cross(c):
    c.rect(15, 3, 16, 28)
    c.rect(3, 15, 28, 16)
    return 15, 15


def draw_move(c):
    double_arrow(c, 15.5, 2, 15.5, 29)
    double_arrow(c, 2, 15.5, 29, 15.5)
    return 15, 15


def draw_size_nwse(c):
    double_arrow(c, 5, 5, 26, 26)
    return 15, 15


def draw_size_nesw(c):
    double_arrow(c, 26, 5, 5, 26)
    return 15, 15


def draw_size_we(c):
    double_arrow(c, 3, 15.5, 28, 15.5)
    return 15, 15


def draw_size_ns(c):
    double_arrow(c, 15.5, 3, 15.5, 28)
    return 15, 15


def draw_up_arrow(c):
    c.polygon([(15.5, 2), (24, 12), (18, 12), (18, 28), (13, 28), (13, 12), (7, 12)])
    return 15, 2


def draw_question(c, x, y):
    c.ring(x + 4, y + 4, 3.5, 2)
    for px in range(x - 1, x + 4):
        for py in range(y + 4, y + 9):
            c.fill[py][px] = False
    c.rect(x + 4, y + 8, x + 5, y + 11)
    c.rect(x + 4, y + 13, x + 5, y + 14)


def draw_help(c):
    arrow(c)
    draw_question(c, 18, 10)
    return 1, 1


def hourglass(c, x0, y0, w, h, sand=None):
    x1, y1 = x0 + w, y0 + h
    mid = x0 + w / 2.0
    c.rect(int(x0), int(y0), int(x1), int(y0 + 1), BLACK if sand else WHITE)
    c.rect(int(x0), int(y1 - 1), int(x1), int(y1), BLACK if sand else WHITE)
    c.polygon([(x0 + 1, y0 + 2), (x1, y0 + 2), (mid + 1, y0 + h / 2.0 + 0.5),
               (x1, y1 - 1), (x0 + 1, y1 - 1), (mid, y0 + h / 2.0 + 0.5)], WHITE)
    if sand:
        c.polygon([(x0 + 4, y0 + 4), (x1 - 3, y0 + 4), (mid + 0.5, y0 + h / 2.0)], sand)
        c.polygon([(mid + 0.5, y0 + h / 2.0 + 3), (x1 - 2, y1 - 2), (x0 + 3, y1 - 2)], sand)


def draw_busy(c):
    arrow(c)
    hourglass(c, 17, 14, 12, 16)
    return 1, 1


def draw_wait(c):
    hourglass(c, 8, 3, 16, 26, YELLOW)
    return 15, 15


def draw_right_arrow(c):
    c.polygon([(SIZE - 1 - x, y) for x, y in ARROW])
    return 30, 1


def draw_split_ns(c):
    c.rect(3, 13, 28, 14)
    c.rect(3, 17, 28, 18)
    double_arrow(c, 15.5, 2, 15.5, 29)
    return 15, 15


def draw_pencil(c):
    c.line(26, 5, 9, 22, 5)
    c.polygon([(4, 27), (6.5, 19.5), (11.5, 24.5)])
    return 4, 27


def draw_drag(c):
    arrow(c)
    c.rect(14, 20, 27, 21)
    c.rect(14, 28, 27, 29)
    c.rect(14, 20, 15, 29)
    c.rect(26, 20, 27, 29)
    return 1, 1


def draw_split_we(c):
    c.rect(13, 3, 14, 28)
    c.rect(17, 3, 18, 28)
    double_arrow(c, 2, 15.5, 29, 15.5)
    return 15, 15


def draw_zoom(c):
    c.ring(12, 12, 8, 2.5)
    c.line(18, 18, 28, 28, 4)
    c.rect(8, 11, 16, 12)
    c.rect(11, 8, 12, 16)
    return 12, 12


def draw_copy(c):
    arrow(c)
    c.rect(17, 23, 27, 24)
    c.rect(21, 19, 22, 28)
    return 1, 1


def draw_no(c):
    c.ring(15.5, 15.5, 11, 3)
    c.line(8, 8, 23, 23, 3)
    return 15, 15


SHAPES = {
    "arrow": (draw_arrow, 1),
    "ibeam": (draw_ibeam, 1),
    "hand": (draw_hand, 1),
    "cross": (draw_cross, 1),
    "move": (draw_move, 1),
    "size_nwse": (draw_size_nwse, 1),
    "size_nesw": (draw_size_nesw, 1),
    "size_we": (draw_size_we, 1),
    "size_ns": (draw_size_ns, 1),
    "up_arrow": (draw_up_arrow, 1),
    "help": (draw_help, 1),
    "busy": (draw_busy, 1),
    "wait": (draw_wait, 4),
    "right_arrow": (draw_right_arrow, 1),
    "split_ns": (draw_split_ns, 1),
    "pencil": (draw_pencil, 1),
    "drag": (draw_drag, 1),
    "split_we": (draw_split_we, 1),
    "zoom": (draw_zoom, 1),
    "copy": (draw_copy, 1),
    "no": (draw_no, 1),
}


def cursor_file(canvas, hot, bits):
    kinds = canvas.kinds()
    row_bytes = (SIZE * bits + 31) // 32 * 4
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom-up
        xor_row = bytearray(row_bytes)
        and_row = bytearray(4)
        for x in range(SIZE):
            kind = kinds[y][x]
            if kind == CLEAR:
                and_row[x // 8] |= 0x80 >> (x % 8)
                index = 0
            elif kind == OUTLINE:
                index = 0
            else:
                index = canvas.colour[y][x] if bits == 4 else 1
            if bits == 1:
                if index:
                    xor_row[x // 8] |= 0x80 >> (x % 8)
            else:
                xor_row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        xor_rows.append(bytes(xor_row))
        and_rows.append(bytes(and_row))
    data = b"".join(xor_rows) + b"".join(and_rows)
    palette = VGA if bits == 4 else [(0, 0, 0), (255, 255, 255)]
    palette_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bits, 0, len(data), 0, 0, 0, 0)
    image = header + palette_bytes + data
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, len(palette) % 256, 0, hot[0], hot[1],
                        len(image), 6 + 16)
    return directory + entry + image


def read_names(config):
    names = {}
    with open(config, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*cursor(\d+)\s*=\s*(\S+)", line)
            if m:
                names[int(m.group(1))] = m.group(2)
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--config", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    names = read_names(args.config)
    if not names:
        fail("no cursor<n> keys in %s" % args.config)
    os.makedirs(args.out, exist_ok=True)
    for index, name in sorted(names.items()):
        stem = name[:-4] if name.endswith(".cur") else name
        if stem not in SHAPES:
            fail("cursor%d: no shape named %r" % (index, stem))
        draw, bits = SHAPES[stem]
        canvas = Canvas()
        hot = draw(canvas)
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(cursor_file(canvas, hot, bits))


if __name__ == "__main__":
    main()
