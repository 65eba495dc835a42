#!/usr/bin/env python3
"""Draw the toolkit's bitmaps and icons: the 67 stock bitmaps, the system
bitmaps, the system icons and the pictures of the layout windows.

One flat dark theme for everything. Stock bitmaps are PNG with an alpha
channel (they never get a colour key; a picture without transparent pixels is
written as plain RGB); system bitmaps are opaque PNG on the key colour
magenta, loaded with their top-left pixel as the key. Strips and sheets keep the
cell layouts the controls cut them into: three-part strips are three equal
slices along their length, sprite sheets equal cells in the column and row
order the controls use. Icons are Windows ICO files with a 32 x 32 and a
16 x 16 image (8 bits per pixel and an AND mask).

Every file named in the configuration (--bitmapinfo, --iconinfo) and in the
layout bitmap lines (--layout) must be one this script draws; anything else
fails the build. Only the standard library is used.
"""
import argparse
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_model  # noqa: E402

# ---- Theme (RGB).
BG = (0x1E, 0x22, 0x27)
PANEL = (0x26, 0x2B, 0x31)
CTRL = (0x2E, 0x34, 0x3B)
CTRL_HI = (0x38, 0x42, 0x4D)
FIELD = (0x17, 0x1A, 0x1E)
LINE = (0x3A, 0x40, 0x48)
FRAME = (0x4A, 0x52, 0x5B)
ACCENT = (0x25, 0x7A, 0xD0)
ACCENT_LT = (0x4A, 0x98, 0xE8)
ACCENT_DK = (0x1B, 0x56, 0x94)
TEXT = (0xDC, 0xDF, 0xE3)
TEXT_DIM = (0x9A, 0xA0, 0xA8)
DISABLED = (0x5A, 0x60, 0x68)
DIS_FILL = (0x29, 0x2D, 0x32)
RED = (0xE0, 0x52, 0x4F)
GREEN = (0x3F, 0xB9, 0x50)
AMBER = (0xE8, 0xA3, 0x17)
WHITE = (0xF2, 0xF4, 0xF6)
DIALOG = (0x23, 0x28, 0x2E)


# ---- Canvas with anti-aliased shapes given as signed distance functions.
class Canvas:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
        if fill:
            self.rect(0, 0, w, h, fill)

    def blend(self, x, y, color, a):
        if a <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (color[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, sdf, color, alpha=1.0, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                d = sdf(x + 0.5, y + 0.5)
                cov = 0.5 - d
                if cov > 0:
                    self.blend(x, y, color, alpha * min(1.0, cov))

    def rect(self, x, y, w, h, color, alpha=1.0):
        for j in range(max(0, y), min(self.h, y + h)):
            for i in range(max(0, x), min(self.w, x + w)):
                self.blend(i, j, color, alpha)

    def vgradient(self, x, y, w, h, top, bottom):
        for j in range(h):
            t = j / max(1, h - 1)
            c = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
            self.rect(x, y + j, w, 1, c)

    def clear(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = [0.0, 0.0, 0.0, 0.0]

    def rgba(self):
        out = bytearray()
        for p in self.px:
            out += bytes((int(round(p[0])), int(round(p[1])), int(round(p[2])),
                          int(round(p[3] * 255))))
        return bytes(out)


def sd_rrect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def f(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r
    return f


def sd_circle(cx, cy, r):
    return lambda px, py: math.hypot(px - cx, py - cy) - r


def sd_ring(cx, cy, r, width):
    return lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - width / 2


def sd_segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(px, py):
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
        return math.hypot(px - ax - t * dx, py - ay - t * dy) - width / 2
    return f


def sd_polyline(points, width):
    segs = [sd_segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda px, py: min(s(px, py) for s in segs)


def sd_polygon(points):
    n = len(points)

    def f(px, py):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy or 1e-9
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
            d = min(d, math.hypot(px - ax - t * dx, py - ay - t * dy))
            if (ay > py) != (by > py) and px < ax + (py - ay) * dx / (by - ay):
                inside = not inside
        return -d if inside else d
    return f


def sd_union(*fs):
    return lambda px, py: min(f(px, py) for f in fs)


def sd_subtract(a, b):
    return lambda px, py: max(a(px, py), -b(px, py))


# ---- Glyphs drawn into a box (x, y, size).
def chevron(c, x, y, s, direction, color, width=2.0, alpha=1.0):
    m = s / 2
    k = s * 0.22
    pts = {
        "down": [(x + m - 2 * k, y + m - k), (x + m, y + m + k), (x + m + 2 * k, y + m - k)],
        "up": [(x + m - 2 * k, y + m + k), (x + m, y + m - k), (x + m + 2 * k, y + m + k)],
        "left": [(x + m + k, y + m - 2 * k), (x + m - k, y + m), (x + m + k, y + m + 2 * k)],
        "right": [(x + m - k, y + m - 2 * k), (x + m + k, y + m), (x + m - k, y + m + 2 * k)],
    }[direction]
    c.shape(sd_polyline(pts, width), color, alpha)


def triangle(c, x, y, s, direction, color, alpha=1.0):
    m = s / 2
    k = s * 0.28
    pts = {
        "down": [(x + m - k * 1.3, y + m - k * 0.7), (x + m + k * 1.3, y + m - k * 0.7),
                 (x + m, y + m + k * 0.8)],
        "up": [(x + m - k * 1.3, y + m + k * 0.7), (x + m + k * 1.3, y + m + k * 0.7),
               (x + m, y + m - k * 0.8)],
        "right": [(x + m - k * 0.7, y + m - k * 1.3), (x + m - k * 0.7, y + m + k * 1.3),
                  (x + m + k * 0.8, y + m)],
        "left": [(x + m + k * 0.7, y + m - k * 1.3), (x + m + k * 0.7, y + m + k * 1.3),
                 (x + m - k * 0.8, y + m)],
    }[direction]
    c.shape(sd_polygon(pts), color, alpha)


def tick(c, x, y, s, color, width=2.0):
    c.shape(sd_polyline([(x + s * 0.22, y + s * 0.52), (x + s * 0.42, y + s * 0.72),
                         (x + s * 0.78, y + s * 0.30)], width), color)


def cross(c, x, y, s, color, width=2.0, inset=0.3):
    a, b = s * inset, s * (1 - inset)
    c.shape(sd_union(sd_segment(x + a, y + a, x + b, y + b, width),
                     sd_segment(x + b, y + a, x + a, y + b, width)), color)


def strip3(w, h, draw):
    """A three-part strip: draw(canvas) paints the whole; caps are thirds."""
    assert w % 3 == 0 and h > 0
    c = Canvas(w, h)
    draw(c)
    return c


def vstrip3(w, h, draw):
    assert h % 3 == 0
    c = Canvas(w, h)
    draw(c)
    return c


# ---- Stock bitmaps.
def caption():
    def d(c):
        c.vgradient(0, 0, c.w, c.h, (0x33, 0x3A, 0x42), (0x2A, 0x30, 0x36))
        c.rect(0, 0, c.w, 1, (0x40, 0x47, 0x50))
        c.rect(0, c.h - 2, c.w, 2, ACCENT)
    return strip3(30, 32, d)


def winextra_caption():
    def d(c):
        c.vgradient(0, 0, c.w, c.h, (0x2F, 0x35, 0x3C), (0x28, 0x2D, 0x33))
        c.rect(0, 0, c.w, 3, ACCENT)
        c.rect(0, c.h - 1, c.w, 1, LINE)
    return strip3(30, 36, d)


def corners():
    # Quarters of 2 x 2 (the "border" metric): rounded outer corners of the
    # menu frame; the corner pixel lets what lies beneath show through.
    c = Canvas(4, 4)
    frame, inner = (0x44, 0x4B, 0x54), (0x16, 0x19, 0x1D)
    for qx, qy in ((0, 0), (2, 0), (0, 2), (2, 2)):
        ox = 0 if qx == 0 else 1  # the outer column and row of the quarter
        oy = 0 if qy == 0 else 1
        c.blend(qx + 1 - ox, qy + oy, frame, 0.55)
        c.blend(qx + ox, qy + 1 - oy, frame, 0.55)
        c.blend(qx + 1 - ox, qy + 1 - oy, inner, 1.0)
    return c


def calendar_bar(w, h, top, bottom, line):
    c = Canvas(w, h)
    c.vgradient(0, 0, w, h, top, bottom)
    c.rect(0, h - 1, w, 1, line)
    return c


def calendar_day(fill, grid):
    c = Canvas(48, 32, fill)
    c.rect(47, 0, 1, 32, grid)
    c.rect(0, 31, 48, 1, grid)
    return c


def calendar_mark(color):
    c = Canvas(48, 32)
    c.shape(sd_rrect(3, 3, 45, 29, 4), color, 0.28)
    c.shape(sd_rrect(10, 25, 38, 28, 1.5), color)
    return c


def calendar_focus():
    c = Canvas(48, 32)
    c.shape(sd_rrect(3, 3, 45, 29, 4), ACCENT)
    return c


def box(c, x, y, s, checked, enabled, dash=False, focus=False):
    fill = FIELD if enabled else DIS_FILL
    border = FRAME if enabled else (0x3A, 0x3F, 0x45)
    if checked and enabled:
        fill, border = ACCENT, ACCENT_LT
    if checked and not enabled:
        fill, border = (0x3A, 0x40, 0x48), (0x44, 0x4A, 0x52)
    m = 2
    c.shape(sd_rrect(x + m, y + m, x + s - m, y + s - m, 3), border)
    c.shape(sd_rrect(x + m + 1, y + m + 1, x + s - m - 1, y + s - m - 1, 2), fill)
    mark = WHITE if enabled else DISABLED
    if checked:
        tick(c, x + 1, y + 1, s - 2, mark, 2.0)
    if dash:
        c.shape(sd_segment(x + s * 0.3, y + s / 2, x + s * 0.7, y + s / 2, 2.2), mark)


def checkbox():
    s = 18
    c = Canvas(2 * s, 2 * s)
    for row, enabled in enumerate((True, False)):
        for col in range(2):
            box(c, col * s, row * s, s, col == 1, enabled)
    return c


def button3():
    s = 16
    c = Canvas(3 * s, s)
    box(c, 0, 0, s, False, True)
    box(c, s, 0, s, True, True)
    box(c, 2 * s, 0, s, False, True, dash=True)
    return c


def radiobutton():
    s = 18
    c = Canvas(2 * s, 3 * s)
    for row, (enabled, focus) in enumerate(((True, True), (True, False), (False, False))):
        for col in range(2):
            x, y = col * s, row * s
            cx, cy = x + s / 2, y + s / 2
            ring = ACCENT_LT if focus else (FRAME if enabled else (0x3A, 0x3F, 0x45))
            c.shape(sd_circle(cx, cy, 7), ring)
            c.shape(sd_circle(cx, cy, 5.8), FIELD if enabled else DIS_FILL)
            if col == 1:
                c.shape(sd_circle(cx, cy, 3.5), ACCENT_LT if enabled else DISABLED)
    return c


def switch(c, x, y, w, h, value, enabled, focus):
    """value 0 off, 1 on, 2 in between."""
    track = {0: (0x3A, 0x41, 0x49), 1: ACCENT, 2: ACCENT_DK}[value]
    knob = WHITE
    if not enabled:
        track = {0: (0x30, 0x35, 0x3B), 1: (0x2D, 0x45, 0x5E), 2: (0x2D, 0x3C, 0x4C)}[value]
        knob = (0x80, 0x86, 0x8E)
    r = (h - 4) / 2
    if focus:
        c.shape(sd_rrect(x + 0.5, y + 0.5, x + w - 0.5, y + h - 0.5, h / 2 - 0.5), ACCENT_LT)
    c.shape(sd_rrect(x + 2, y + 2, x + w - 2, y + h - 2, r), track)
    kx = {0: x + 2 + r, 1: x + w - 2 - r, 2: x + w / 2}[value]
    c.shape(sd_circle(kx, y + h / 2, r - 2), knob)


def onoff():
    w, h = 44, 22
    c = Canvas(2 * w, 2 * h)
    for row, enabled in enumerate((True, False)):
        for col in range(2):
            switch(c, col * w, row * h, w, h, col, enabled, False)
    return c


def onoff_sel():
    w, h = 44, 22
    c = Canvas(2 * w, h)
    for col in range(2):
        switch(c, col * w, 0, w, h, col, True, True)
    return c


def onoff3state():
    w, h = 44, 22
    c = Canvas(3 * w, 3 * h)
    for row, (enabled, focus) in enumerate(((True, False), (True, True), (False, False))):
        for col in range(3):
            switch(c, col * w, row * h, w, h, col, enabled, focus)
    return c


def button_arrow():
    s = 20
    c = Canvas(3 * s, 2 * s)
    for row in range(2):
        for col, (direction, color) in enumerate((("right", TEXT), ("down", TEXT),
                                                  ("right", DISABLED))):
            x, y = col * s, row * s
            if row == 1 and col != 2:
                c.shape(sd_rrect(x + 1, y + 1, x + s - 1, y + s - 1, 4), CTRL_HI)
            chevron(c, x, y, s, direction, ACCENT_LT if row == 1 and col != 2 else color)
    return c


def pushbutton(fill, border, top):
    def d(c):
        c.shape(sd_rrect(0.5, 0.5, c.w - 0.5, c.h - 0.5, 4), border)
        c.shape(sd_rrect(1.5, 1.5, c.w - 1.5, c.h - 1.5, 3), fill)
        c.shape(sd_segment(4, 2, c.w - 4, 2, 1), top, 0.6)
    return strip3(24, 30, d)


def framebutton(fill, accent, line):
    def d(c):
        c.rect(0, 0, c.w, c.h, fill)
        c.rect(0, c.h - 1, c.w, 1, line)
        if accent:
            c.rect(0, 0, 3, c.h, accent)
    return strip3(24, 36, d)


def combo_arrow():
    c = Canvas(28, 32)
    chevron(c, 4, 0, 20, "down", TEXT_DIM)
    c.shape(sd_rrect(2, 17, 26, 31, 3), CTRL_HI)
    chevron(c, 4, 14, 20, "down", ACCENT_LT)
    return c


def date_glyph():
    c = Canvas(28, 32)
    c.shape(sd_subtract(sd_rrect(6, 8, 22, 24, 2), sd_rrect(7.5, 12, 20.5, 22.5, 1)), TEXT_DIM)
    for gx, gy in ((10, 15), (14, 15), (18, 15), (10, 19), (14, 19)):
        c.rect(gx - 1, gy - 1, 2, 2, TEXT_DIM)
    c.shape(sd_segment(10, 6.5, 10, 9.5, 1.6), TEXT_DIM)
    c.shape(sd_segment(18, 6.5, 18, 9.5, 1.6), TEXT_DIM)
    return c


def time_glyph():
    c = Canvas(28, 32)
    c.shape(sd_ring(14, 16, 7.5, 1.6), TEXT_DIM)
    c.shape(sd_polyline([(14, 11), (14, 16.5), (17.5, 18.5)], 1.6), TEXT_DIM)
    return c


def updownarrow():
    c = Canvas(16, 32)
    triangle(c, 0, 0, 16, "up", TEXT_DIM)
    triangle(c, 0, 16, 16, "down", TEXT_DIM)
    return c


def leftrightarrow():
    c = Canvas(40, 32)
    chevron(c, 0, 6, 20, "left", TEXT_DIM)
    chevron(c, 20, 6, 20, "right", TEXT_DIM)
    return c


def spin_updown_arrow():
    # Quarters: first arrow lit, first arrow, second arrow lit, second arrow.
    w, q = 20, 16
    c = Canvas(w, 4 * q)
    for i, (direction, lit) in enumerate((("up", True), ("up", False), ("down", True),
                                          ("down", False))):
        y = i * q
        if lit:
            c.shape(sd_rrect(1, y + 1, w - 1, y + q - 1, 3), CTRL_HI)
        triangle(c, (w - q) / 2, y, q, direction, ACCENT_LT if lit else TEXT_DIM)
    return c


def checkmark():
    c = Canvas(33, 11)
    tick(c, 0, 0, 11, ACCENT_LT, 1.8)
    c.shape(sd_ring(16.5, 5.5, 3.5, 1.2), FRAME)
    tick(c, 22, 0, 11, AMBER, 1.8)
    return c


def knob(fill, ring):
    c = Canvas(18, 18)
    c.shape(sd_circle(9, 9, 8), ring)
    c.shape(sd_circle(9, 9, 6), fill)
    return c


def channel(color, w=12, h=6):
    def d(c):
        c.shape(sd_rrect(0.5, 0.5, c.w - 0.5, c.h - 0.5, (c.h - 1) / 2), color)
    return strip3(w, h, d)


def trackbar_vbg():
    def d(c):
        c.shape(sd_rrect(1, 0.5, c.w - 1, c.h - 0.5, (c.w - 2) / 2), (0x3A, 0x42, 0x4B))
    return vstrip3(8, 48, d)


def segrate_arrow():
    c = Canvas(9, 6)
    c.shape(sd_polygon([(0.5, 5.5), (8.5, 5.5), (4.5, 0.5)]), ACCENT_LT)
    return c


def spinbox_horz():
    # Decrement hovered, decrement, increment hovered, increment.
    w, h = 20, 28
    c = Canvas(4 * w, h)
    for i, (direction, lit) in enumerate((("left", True), ("left", False), ("right", True),
                                          ("right", False))):
        x = i * w
        if lit:
            c.shape(sd_rrect(x + 1, 3, x + w - 1, h - 3, 3), CTRL_HI)
        chevron(c, x, (h - w) / 2, w, direction, ACCENT_LT if lit else TEXT_DIM)
    return c


def spinbox_vert():
    # Increment hovered, increment, decrement hovered, decrement.
    w, q = 20, 14
    c = Canvas(w, 4 * q)
    for i, (direction, lit) in enumerate((("up", True), ("up", False), ("down", True),
                                          ("down", False))):
        y = i * q
        if lit:
            c.shape(sd_rrect(1, y + 1, w - 1, y + q - 1, 3), CTRL_HI)
        triangle(c, (w - q) / 2, y, q, direction, ACCENT_LT if lit else TEXT_DIM)
    return c


def field_strip(fill, border, h=28):
    def d(c):
        c.shape(sd_rrect(0.5, 0.5, c.w - 0.5, c.h - 0.5, 3), border)
        c.shape(sd_rrect(1.5, 1.5, c.w - 1.5, c.h - 1.5, 2), fill)
    return strip3(12, h, d)


def fold(direction):
    c = Canvas(12, 12)
    triangle(c, 0, 0, 12, direction, TEXT_DIM)
    return c


def new_flag():
    c = Canvas(10, 10)
    c.shape(sd_circle(5, 5, 4.5), RED)
    c.shape(sd_circle(5, 5, 1.6), WHITE)
    return c


def menu_bar():
    # The highlight bar of a menu row: a rounded accent band, lighter at the
    # top, a touch translucent so the dark body tints its edges.
    def d(c):
        band = Canvas(c.w, c.h)
        band.vgradient(0, 0, c.w, c.h, ACCENT_LT, ACCENT_DK)
        inside = sd_rrect(0.5, 1, c.w - 0.5, c.h - 1, 4)
        for y in range(c.h):
            for x in range(c.w):
                cov = min(1.0, 0.5 - inside(x + 0.5, y + 0.5))
                if cov > 0:
                    p = band.px[y * c.w + x]
                    c.blend(x, y, (p[0], p[1], p[2]), 0.92 * cov)
        c.rect(3, 1, c.w - 6, 1, (0x8C, 0xC4, 0xF6), 0.7)
    return strip3(24, 28, d)


def editcorner(arc):
    # Quarters of 6 x 6: the page background outside the rounded corner, the
    # frame's arc, the field left as it is inside.
    s = 6
    c = Canvas(2 * s, 2 * s)
    for qx, qy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        ox, oy = qx * s, qy * s
        cx = ox + (s if qx == 0 else 0)
        cy = oy + (s if qy == 0 else 0)
        box_ = (ox, oy, ox + s, oy + s)
        c.shape(lambda px, py, cx=cx, cy=cy: -(math.hypot(px - cx, py - cy) - s), BG, box=box_)
        c.shape(sd_ring(cx, cy, s - 1, 1.6), arc, box=box_)
    return c


def timebar_bk():
    def d(c):
        c.vgradient(0, 0, c.w, c.h, (0x25, 0x2A, 0x30), (0x1A, 0x1E, 0x22))
        c.rect(0, 0, c.w, 1, LINE)
    # Every column alike: wide, so that a long bar is drawn in few pieces.
    return strip3(96, 48, d)


def mark(w, h, color):
    return Canvas(w, h, color)


def zoom_bk(fill):
    c = Canvas(24, 24)
    c.shape(sd_rrect(0.5, 0.5, 23.5, 23.5, 4), fill)
    return c


def zoom_fg(plus, color):
    c = Canvas(20, 20)
    c.shape(sd_ring(8.5, 8.5, 5.5, 1.6), color)
    c.shape(sd_segment(12.5, 12.5, 16.5, 16.5, 2.2), color)
    c.shape(sd_segment(6.2, 8.5, 10.8, 8.5, 1.4), color)
    if plus:
        c.shape(sd_segment(8.5, 6.2, 8.5, 10.8, 1.4), color)
    return c


def listv_head():
    def d(c):
        c.vgradient(0, 0, c.w, c.h, (0x31, 0x37, 0x3E), (0x2A, 0x30, 0x36))
        c.rect(0, c.h - 1, c.w, 1, LINE)
        c.rect(c.w - 1, 6, 1, c.h - 12, LINE)
    return strip3(12, 30, d)


def propsheet(active):
    def d(c):
        if active:
            c.shape(sd_rrect(0.5, 2, c.w - 0.5, c.h + 6, 4), PANEL)
            c.rect(3, c.h - 3, c.w - 6, 3, ACCENT)
        else:
            c.rect(0, c.h - 1, c.w, 1, LINE)
    return strip3(24, 36, d)


def slider_h():
    def d(c):
        c.shape(sd_rrect(0.5, 0.5, c.w - 0.5, c.h - 0.5, (c.h - 1) / 2), (0x6A, 0x72, 0x7C))
    return strip3(12, 8, d)


def slider_v():
    def d(c):
        c.shape(sd_rrect(0.5, 0.5, c.w - 0.5, c.h - 0.5, (c.w - 1) / 2), (0x6A, 0x72, 0x7C))
    return vstrip3(8, 12, d)


def slider_bk(vertical):
    c = Canvas(12, 12, (0x20, 0x24, 0x29))
    if vertical:
        c.rect(0, 0, 1, 12, LINE)
    else:
        c.rect(0, 0, 12, 1, LINE)
    return c


STOCK = {
    "caption": caption,
    "corners": corners,
    "calendar_alarm": lambda: calendar_mark(RED),
    "calendar_plan": lambda: calendar_mark(ACCENT_LT),
    "calendar_record": lambda: calendar_mark(GREEN),
    "calendar_bk_year": lambda: calendar_bar(70, 36, (0x30, 0x36, 0x3D), (0x29, 0x2E, 0x34), LINE),
    "calendar_bk_week": lambda: calendar_bar(70, 28, DIALOG, DIALOG, LINE),
    "calendar_bk_day": lambda: calendar_day(PANEL, (0x30, 0x36, 0x3D)),
    "calendar_year": lambda: calendar_bar(70, 36, ACCENT_DK, (0x17, 0x46, 0x78), ACCENT),
    "calendar_week": lambda: calendar_bar(70, 28, (0x2A, 0x30, 0x36), (0x2A, 0x30, 0x36), LINE),
    "calendar_day": lambda: calendar_day(CTRL, (0x36, 0x3C, 0x44)),
    "calendar_focus": calendar_focus,
    "button": button3,
    "pushbutton": lambda: pushbutton((0x3A, 0x42, 0x4B), FRAME, (0x4E, 0x57, 0x61)),
    "pushbutton_hilite": lambda: pushbutton(ACCENT, ACCENT_LT, (0x5A, 0xA4, 0xEE)),
    "checkbox": checkbox,
    "radiobutton": radiobutton,
    "onoff": onoff,
    "onoffSel": onoff_sel,
    "button_arrow": button_arrow,
    "onoff3state": onoff3state,
    "downarrow": combo_arrow,
    "date": date_glyph,
    "updownarrow": updownarrow,
    "leftrightarrow": leftrightarrow,
    "checkmark": checkmark,
    "trackbar_hslider": lambda: knob(WHITE, ACCENT),
    "trackbar_hslider_dis": lambda: knob((0x80, 0x86, 0x8E), (0x4A, 0x50, 0x58)),
    "trackbar_vbg": trackbar_vbg,
    "trackbar_vslider": lambda: knob(WHITE, ACCENT),
    "segrate_arrow": segrate_arrow,
    "spinbox_horz": spinbox_horz,
    "spinbox_vert": spinbox_vert,
    "lvfold": lambda: fold("right"),
    "lvunfold": lambda: fold("down"),
    "framebutton": lambda: framebutton(PANEL, None, LINE),
    "framebutton_hilite": lambda: framebutton(CTRL_HI, ACCENT, LINE),
    "framebutton_disable": lambda: framebutton(DIS_FILL, None, (0x30, 0x35, 0x3B)),
    "new_flag": new_flag,
    "zaduv_menu": menu_bar,
    "editcorner": lambda: editcorner(FRAME),
    "editcorner_dis": lambda: editcorner((0x3A, 0x3F, 0x45)),
    "edit_bk": lambda: field_strip(FIELD, FRAME, 32),
    "edit_bk_dis": lambda: field_strip(DIS_FILL, (0x34, 0x39, 0x40), 32),
    "winextra_caption": winextra_caption,
    "trackbar": lambda: channel((0x3A, 0x42, 0x4B)),
    "trackbarsel": lambda: channel(ACCENT),
    "trackbarsel_dis": lambda: channel((0x50, 0x57, 0x60)),
    "timebar_bk": timebar_bk,
    "timebar_hour": lambda: mark(2, 10, TEXT_DIM),
    "timebar_min": lambda: mark(1, 5, (0x6E, 0x74, 0x7C)),
    "zoom_bk_normal": lambda: zoom_bk(CTRL),
    "zoom_bk_hover": lambda: zoom_bk(CTRL_HI),
    "zoomin_fg_normal": lambda: zoom_fg(True, TEXT),
    "zoomin_fg_dis": lambda: zoom_fg(True, DISABLED),
    "zoomout_fg_normal": lambda: zoom_fg(False, TEXT),
    "zoomout_fg_dis": lambda: zoom_fg(False, DISABLED),
    "listv_head": listv_head,
    "ed": lambda: field_strip(FIELD, FRAME, 28),
    "time": time_glyph,
    "spin_updown_arrow": spin_updown_arrow,
    "propsheet_h_light": lambda: propsheet(True),
    "propsheet_h_dark": lambda: propsheet(False),
    "slider_h": slider_h,
    "slider_v": slider_v,
    "slider_h_bk": lambda: slider_bk(False),
    "slider_v_bk": lambda: slider_bk(True),
}


# ---- System bitmaps.
def caption_buttons():
    # Maximise, minimise, restore, close; 20 x 20 each.
    s = 20
    c = Canvas(4 * s, s)
    g = TEXT_DIM
    c.shape(sd_subtract(sd_rrect(5, 5, 15, 15, 1.5), sd_rrect(6.5, 7.5, 13.5, 13.5, 0.5)), g)
    c.shape(sd_segment(s + 5.5, 14, s + 14.5, 14, 1.6), g)
    x = 2 * s
    back = sd_subtract(sd_rrect(x + 7.5, 4.5, x + 15.5, 12.5, 1),
                       sd_rrect(x + 9, 6.5, x + 14, 11, 0.5))
    c.shape(sd_subtract(back, sd_rrect(x + 3.5, 6.5, x + 13.5, 16.5, 1)), g)
    c.shape(sd_subtract(sd_rrect(x + 4.5, 7.5, x + 12.5, 15.5, 1),
                        sd_rrect(x + 6, 9.5, x + 11, 14, 0.5)), g)
    cross(c, 3 * s, 0, s, g, 1.8, 0.3)
    return c


def scroll_arrows():
    # Up, down, left, right; the lower row serves a disabled bar.
    a = 12
    c = Canvas(4 * a, 2 * a)
    for row, color in enumerate((TEXT_DIM, DISABLED)):
        for col, direction in enumerate(("up", "down", "left", "right")):
            triangle(c, col * a, row * a, a, direction, color)
    return c


def page_icon(kind):
    c = Canvas(16, 16)
    g = TEXT_DIM
    if kind == "general":
        teeth = [sd_rrect(7, 1, 9, 15, 0.5), sd_rrect(1, 7, 15, 9, 0.5)]
        teeth.append(sd_polygon([(3.0, 4.4), (4.4, 3.0), (13.0, 11.6), (11.6, 13.0)]))
        teeth.append(sd_polygon([(11.6, 3.0), (13.0, 4.4), (4.4, 13.0), (3.0, 11.6)]))
        c.shape(sd_subtract(sd_union(sd_circle(8, 8, 5), *teeth), sd_circle(8, 8, 2.2)), g)
    elif kind == "network":
        c.shape(sd_ring(8, 8, 6.2, 1.3), g)
        c.shape(sd_segment(1.8, 8, 14.2, 8, 1.2), g)
        c.shape(lambda px, py: abs(math.hypot((px - 8) * 2.2, py - 8) - 6.2) / 1.6 - 0.6, g)
    elif kind == "record":
        c.shape(sd_ring(8, 8, 6.2, 1.3), g)
        c.shape(sd_circle(8, 8, 3.2), RED)
    elif kind == "alarm":
        c.shape(sd_union(sd_rrect(4, 4, 12, 12, 3.5), sd_rrect(2.5, 10, 13.5, 12.5, 1)), g)
        c.shape(sd_circle(8, 13.8, 1.6), g)
    elif kind == "camera":
        c.shape(sd_rrect(1.5, 4.5, 11, 12.5, 1.5), g)
        c.shape(sd_polygon([(11, 7.5), (15, 5), (15, 12), (11, 9.5)]), g)
    elif kind == "help":
        c.shape(sd_circle(8, 8, 7), ACCENT)
        info_glyph(c, 8, 8, 7, WHITE)
    return c


def clear_button():
    c = Canvas(14, 14)
    c.shape(sd_circle(7, 7, 6.5), (0x4A, 0x52, 0x5B))
    cross(c, 0, 0, 14, TEXT, 1.5, 0.34)
    return c


def info_glyph(c, cx, cy, r, color):
    c.shape(sd_circle(cx, cy - r * 0.45, r * 0.14), color)
    c.shape(sd_segment(cx, cy - r * 0.12, cx, cy + r * 0.5, r * 0.22), color)


# System bitmaps are colour-keyed like the window look always was: opaque
# pictures on the key colour (taken from their top-left pixel when loaded),
# edges blended on the colour they are drawn over.
KEY = (0xFF, 0x00, 0xFF)
CAPTION_BODY = (0x2E, 0x34, 0x3B)
TRACK = (0x20, 0x24, 0x29)

SYSTEM = {
    "caption_buttons": (caption_buttons, CAPTION_BODY),
    "scroll_arrows": (scroll_arrows, TRACK),
    "page_general": (lambda: page_icon("general"), PANEL),
    "page_network": (lambda: page_icon("network"), PANEL),
    "page_record": (lambda: page_icon("record"), PANEL),
    "page_alarm": (lambda: page_icon("alarm"), PANEL),
    "page_camera": (lambda: page_icon("camera"), PANEL),
    "clear": (clear_button, FIELD),
    "help": (lambda: page_icon("help"), PANEL),
}


# ---- Pictures of the layout windows.
def demo_logo():
    c = Canvas(64, 64)
    c.shape(sd_rrect(2, 2, 62, 62, 12), PANEL)
    c.shape(sd_subtract(sd_rrect(2, 2, 62, 62, 12), sd_rrect(3.5, 3.5, 60.5, 60.5, 10.5)), LINE)
    c.shape(sd_rrect(12, 22, 42, 44, 5), CTRL_HI)
    c.shape(sd_polygon([(42, 29), (53, 23), (53, 43), (42, 37)]), CTRL_HI)
    c.shape(sd_ring(27, 33, 6.5, 2.5), ACCENT_LT)
    c.shape(sd_circle(27, 33, 2.5), ACCENT_LT)
    c.shape(sd_circle(17, 27, 1.8), RED)
    return c


def demo_record():
    c = Canvas(24, 24)
    c.shape(sd_ring(12, 12, 9, 2), RED)
    c.shape(sd_circle(12, 12, 5), RED)
    return c


def demo_storage():
    c = Canvas(24, 24)
    c.shape(sd_rrect(3, 5, 21, 19, 3), FRAME)
    c.shape(sd_rrect(4.5, 6.5, 19.5, 17.5, 2), CTRL)
    c.shape(sd_circle(16.5, 14.5, 1.4), GREEN)
    c.shape(sd_segment(7, 10, 14, 10, 1.2), TEXT_DIM)
    return c


LAYOUT = {
    "resdemo/logo.png": demo_logo,
    "resdemo/record.png": demo_record,
    "resdemo/storage.png": demo_storage,
}


# ---- Pictures of the live view (sections "preview" and "startmenu").
VIDEO_BG = (0x12, 0x15, 0x18)
VIDEO_EDGE = (0x2A, 0x2F, 0x35)
VIDEO_GLYPH = (0x4A, 0x52, 0x5B)


class FlatPicture:
    """A large opaque picture: a flat fill with a one-pixel edge and small
    canvases pasted on it. Drawn row-wise, as a full Canvas of this size would
    be too slow and too big."""

    def __init__(self, w, h, fill, edge):
        self.w, self.h = w, h
        row = bytes(edge) + bytes(fill) * (w - 2) + bytes(edge)
        self.rows = [bytearray(bytes(edge) * w)] + [bytearray(row) for _ in range(h - 2)] + \
            [bytearray(bytes(edge) * w)]

    def paste(self, canvas, x0, y0):
        for y in range(canvas.h):
            row = self.rows[y0 + y]
            for x in range(canvas.w):
                p = canvas.px[y * canvas.w + x]
                a = p[3]
                if a <= 0:
                    continue
                i = 3 * (x0 + x)
                for k in range(3):
                    row[i + k] = int(round(p[k] * a + row[i + k] * (1 - a)))

    def rgba(self):
        out = bytearray()
        for row in self.rows:
            for i in range(0, len(row), 3):
                out += row[i:i + 3]
                out.append(255)
        return bytes(out)


def camera_off_glyph(s):
    """A camera crossed out, s pixels wide (3:4 high)."""
    c = Canvas(s, s * 3 // 4)
    k = s / 96.0
    body = sd_rrect(8 * k, 16 * k, 62 * k, 58 * k, 7 * k)
    c.shape(sd_subtract(body, sd_rrect(11 * k, 19 * k, 59 * k, 55 * k, 4.5 * k)), VIDEO_GLYPH)
    lens = sd_polygon([(64 * k, 30 * k), (86 * k, 19 * k), (86 * k, 55 * k), (64 * k, 44 * k)])
    c.shape(lens, VIDEO_GLYPH)
    c.shape(sd_segment(14 * k, 66 * k, 82 * k, 8 * k, 3.2 * k), VIDEO_BG)
    c.shape(sd_segment(14 * k, 66 * k, 82 * k, 8 * k, 1.8 * k), VIDEO_GLYPH)
    return c


def video_background(w, h, glyph):
    pic = FlatPicture(w, h, VIDEO_BG, VIDEO_EDGE)
    g = camera_off_glyph(glyph)
    # The glyph sits just above the centre; the live view writes "No video" under it.
    pic.paste(g, (w - g.w) // 2, h // 2 - g.h + 8)
    return pic


def add_ipc_button(hover):
    c = Canvas(64, 64)
    ring = ACCENT_LT if hover else FRAME
    c.shape(sd_circle(32, 32, 29), CTRL_HI if hover else CTRL, 0.85)
    c.shape(sd_ring(32, 32, 29, 2), ring)
    c.shape(sd_segment(32, 19, 32, 45, 2.2), WHITE if hover else TEXT)
    c.shape(sd_segment(19, 32, 45, 32, 2.2), WHITE if hover else TEXT)
    return c


def add_ipc_exit():
    c = Canvas(20, 20)
    c.shape(sd_circle(10, 10, 9), PANEL, 0.9)
    cross(c, 3, 3, 14, TEXT, 1.6)
    return c


# The face detection view's exit button: the close cross on a round plate.
def face_view_exit():
    c = Canvas(32, 32)
    c.shape(sd_circle(16, 16, 14), PANEL, 0.9)
    cross(c, 9, 9, 14, TEXT, 2)
    return c


LAYOUT.update({
    "startmenu/video.png": lambda: video_background(1024, 768, 96),
    "startmenu/video_small.png": lambda: video_background(352, 288, 48),
    "preview/add_ipc.png": lambda: add_ipc_button(False),
    "preview/add_ipc_hover.png": lambda: add_ipc_button(True),
    "preview/addipc_exit.png": add_ipc_exit,
    "facedetect/exit.png": face_view_exit,
})


# ---- Pictures of the camera menu's items and the menu frames' exit button:
# 28 x 28 line glyphs, dimmed when normal and in the accent when selected.
def menu_glyph(kind, color):
    return menu_glyph_on(Canvas(28, 28), kind, color)


def menu_glyph_on(c, kind, color):
    if kind == "camera":
        c.shape(sd_rrect(3, 8, 19, 21, 3), color)
        c.shape(sd_polygon([(19, 12), (25, 8.5), (25, 20.5), (19, 17)]), color)
    elif kind == "osd":
        c.shape(sd_subtract(sd_rrect(3, 5, 25, 21, 2), sd_rrect(5, 7, 23, 19, 1)), color)
        c.shape(sd_segment(8, 11, 16, 11, 1.6), color)
        c.shape(sd_segment(8, 15, 20, 15, 1.6), color)
        c.shape(sd_segment(10, 24, 18, 24, 1.6), color)
    elif kind == "color":
        c.shape(sd_ring(14, 14, 10, 2), color)
        c.shape(sd_polygon([(14, 4), (14, 24), (6.9, 21.1), (4, 14), (6.9, 6.9)]), color)
    elif kind == "ptz":
        c.shape(sd_ring(14, 14, 10.5, 1.8), color)
        triangle(c, 10, 4, 8, "up", color)
        triangle(c, 10, 16, 8, "down", color)
        triangle(c, 4, 10, 8, "left", color)
        triangle(c, 16, 10, 8, "right", color)
        c.shape(sd_circle(14, 14, 2.2), color)
    elif kind == "motion":
        c.shape(sd_circle(16, 6, 2.4), color)
        c.shape(sd_polyline([(15, 9), (13, 16), (17, 20), (17, 25)], 2), color)
        c.shape(sd_polyline([(13, 16), (9, 20), (7, 25)], 2), color)
        c.shape(sd_polyline([(8, 13), (13, 11), (19, 14)], 2), color)
    elif kind == "privacy":
        c.shape(sd_subtract(sd_rrect(3, 5, 25, 23, 2), sd_rrect(5, 7, 23, 21, 1)), color)
        c.rect(9, 10, 10, 8, color)
    elif kind == "tamper":
        c.shape(sd_rrect(3, 8, 19, 21, 3), color)
        c.shape(sd_polygon([(19, 12), (25, 8.5), (25, 20.5), (19, 17)]), color)
        c.shape(sd_segment(4, 4, 24, 25, 2.2), (0x1E, 0x22, 0x27))
        c.shape(sd_segment(4, 4, 24, 25, 1.4), color)
    elif kind == "loss":
        c.shape(sd_subtract(sd_rrect(3, 6, 25, 21, 2), sd_rrect(5, 8, 23, 19, 1)), color)
        cross(c, 9, 8.5, 10, color, 1.8)
        c.shape(sd_segment(10, 24, 18, 24, 1.6), color)
    elif kind == "vca":
        c.shape(sd_ring(14, 14, 6, 1.8), color)
        c.shape(sd_circle(14, 14, 2), color)
        for (ax, ay, bx, by) in ((3, 3, 8, 3), (3, 3, 3, 8), (25, 3, 20, 3), (25, 3, 25, 8),
                                 (3, 25, 8, 25), (3, 25, 3, 20), (25, 25, 20, 25), (25, 25, 25, 20)):
            c.shape(sd_segment(ax, ay, bx, by, 1.6), color)
    elif kind == "diagnosis":
        c.shape(sd_polyline([(3, 15), (8, 15), (11, 7), (15, 22), (18, 12), (20, 15), (25, 15)], 1.8),
                color)
    elif kind == "home":
        c.shape(sd_polygon([(14, 3.5), (25, 13), (22, 13), (22, 24), (6, 24), (6, 13), (3, 13)]),
                color)
        c.rect(12, 16, 4, 8, (0x1E, 0x22, 0x27))
    return c


for _name, _kind in (("cameraconfig", "camera"), ("osdconfig", "osd"), ("colorconfig", "color"),
                     ("ptzconfig", "ptz"), ("motionconfig", "motion"),
                     ("privacyconfig", "privacy"), ("temperconfig", "tamper"),
                     ("lossconfig", "loss"), ("vcadetectionconfig", "vca"),
                     ("diagnosisconfig", "diagnosis")):
    LAYOUT["cameramenu/%s.png" % _name] = (lambda k: lambda: menu_glyph(k, TEXT_DIM))(_kind)
    LAYOUT["cameramenu/%s_sel.png" % _name] = (lambda k: lambda: menu_glyph(k, ACCENT_LT))(_kind)
LAYOUT["systemmenu/home.png"] = lambda: menu_glyph("home", TEXT_DIM)
LAYOUT["systemmenu/home_sel.png"] = lambda: menu_glyph("home", ACCENT_LT)


# ---- The menus' title strip, also drawn along the top of the login dialog:
# a shade fading into the menu background, the same in all three parts.
def title_strip():
    c = Canvas(48, 12)
    c.vgradient(0, 0, 48, 12, PANEL, BG)
    return c


LAYOUT["mainmenu/topmiddle.png"] = title_strip


# ---- The main menu: ten large item pictures (the 28 x 28 line glyphs of the
# menus drawn at twice their size, with room above), the highlight behind the
# focused item (the size of an item button), and the help sign of the tip band.
class ScaledCanvas(Canvas):
    """A canvas that draws shapes given in the glyphs' 28 x 28 units, scaled
    and moved, so the large pictures keep the small ones' geometry."""

    def __init__(self, w, h, scale, dx, dy):
        super().__init__(w, h)
        self.scale, self.dx, self.dy = scale, dx, dy

    def shape(self, sdf, color, alpha=1.0, box=None):
        s, dx, dy = self.scale, self.dx, self.dy
        Canvas.shape(self, lambda px, py: sdf((px - dx) / s, (py - dy) / s) * s, color, alpha)

    def rect(self, x, y, w, h, color, alpha=1.0):
        s = self.scale
        Canvas.rect(self, int(round(x * s + self.dx)), int(round(y * s + self.dy)),
                    int(round(w * s)), int(round(h * s)), color, alpha)


MAINMENU_ITEM = (96, 96)
MAINMENU_HOVER = (144, 136)


def mainmenu_glyph(c, kind, color):
    if kind == "playback":
        c.shape(sd_ring(14, 14, 11, 1.8), color)
        c.shape(sd_polygon([(11, 8.5), (20, 14), (11, 19.5)]), color)
    elif kind == "export":
        c.shape(sd_polyline([(9, 11), (4, 11), (4, 25), (24, 25), (24, 11), (19, 11)], 1.8), color)
        c.shape(sd_segment(14, 3.5, 14, 18, 1.8), color)
        c.shape(sd_polyline([(9.5, 8), (14, 3.5), (18.5, 8)], 1.8), color)
    elif kind == "vca_search":
        rightmenu_glyph_on(c, "search", color)
    elif kind == "manual":
        rightmenu_glyph_on(c, "record", color)
    elif kind == "disk":
        c.shape(sd_subtract(sd_rrect(3, 6, 25, 22, 2.5), sd_rrect(5, 8, 23, 20, 1.5)), color)
        c.shape(sd_segment(6, 15.5, 22, 15.5, 1.4), color)
        c.shape(sd_circle(19.5, 18.5, 1.3), color)
    elif kind == "record":
        clock(c, 14, 14, 10.5, color)
    elif kind == "camera":
        menu_glyph_on(c, "camera", color)
    elif kind == "system":
        for i in range(8):
            a = math.radians(i * 45)
            c.shape(sd_segment(14 + 7 * math.cos(a), 14 + 7 * math.sin(a),
                               14 + 10.5 * math.cos(a), 14 + 10.5 * math.sin(a), 3.6), color)
        c.shape(sd_ring(14, 14, 6.4, 3.2), color)
    elif kind == "maintenance":
        c.shape(sd_segment(6, 22, 17, 11, 3), color)
        c.shape(sd_subtract(sd_circle(19, 9, 6), sd_union(sd_circle(21.5, 6.5, 3.2),
                                                          sd_circle(19, 9, 2))), color)
    elif kind == "shutdown":
        c.shape(sd_subtract(sd_ring(14, 15, 9.5, 1.9), sd_polygon([(14, 15), (8, 2), (20, 2)])),
                color)
        c.shape(sd_segment(14, 3.5, 14, 13, 1.9), color)


def mainmenu_item(kind):
    w, h = MAINMENU_ITEM
    c = ScaledCanvas(w, h, 2.0, (w - 56) / 2, 26)
    mainmenu_glyph(c, kind, TEXT)
    return c


def mainmenu_hover():
    w, h = MAINMENU_HOVER
    c = Canvas(w, h)
    c.shape(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 6), ACCENT_DK, 0.55)
    c.shape(sd_subtract(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 6),
                        sd_rrect(2, 2, w - 2, h - 2, 5)), ACCENT_LT)
    return c


def mainmenu_help():
    c = Canvas(20, 20)
    c.shape(sd_ring(10, 10, 8.5, 1.4), TEXT_DIM)
    info_glyph(c, 10, 10, 8.5, TEXT_DIM)
    return c


for _kind in ("playback", "export", "vca_search", "manual", "disk", "record", "camera", "system",
              "maintenance", "shutdown"):
    LAYOUT["mainmenu/%s.png" % _kind] = (lambda k: lambda: mainmenu_item(k))(_kind)
LAYOUT["mainmenu/hover.png"] = mainmenu_hover
LAYOUT["mainmenu/help.png"] = mainmenu_help


# ---- The shutdown dialog: lock and restart pictures drawn like the main
# menu's (its shutdown picture and highlight serve the dialog as they are).
def shutdown_glyph(c, kind, color):
    if kind == "lock":
        c.shape(sd_rrect(6, 12.5, 22, 25, 2), color)
        c.shape(sd_subtract(sd_ring(14, 11, 5.5, 1.9), sd_rrect(7, 11, 21, 18, 0)), color)
        c.shape(sd_circle(14, 18, 1.8), BG)
    elif kind == "restart":
        c.shape(sd_subtract(sd_ring(14, 15, 9.5, 1.9), sd_polygon([(14, 15), (18, 2), (26, 5)])),
                color)
        c.shape(sd_polygon([(15.5, 2.5), (24, 5.5), (18, 11)]), color)


def shutdown_item(kind):
    w, h = MAINMENU_ITEM
    c = ScaledCanvas(w, h, 2.0, (w - 56) / 2, 26)
    shutdown_glyph(c, kind, TEXT)
    return c


LAYOUT["shutdown/lock.png"] = lambda: shutdown_item("lock")
LAYOUT["shutdown/restart.png"] = lambda: shutdown_item("restart")


# ---- The mark beside a password rule: a tick in a green disc.
def listv_right():
    c = Canvas(16, 16)
    c.shape(sd_circle(8, 8, 7.5), GREEN)
    tick(c, 1, 1, 14, WHITE, 1.8)
    return c


LAYOUT["commons/listv_right.png"] = listv_right


# ---- The play cell of the lists: a light triangle.
def listv_play():
    c = Canvas(16, 16)
    triangle(c, -2, -2, 20, "right", ACCENT_LT)
    return c


LAYOUT["commons/listv_play.png"] = listv_play


# ---- The disk list's settings, remove and not-offered cells.
def listv_set():
    c = Canvas(16, 16)
    gear(c, 8, 8, 7, ACCENT_LT)
    return c


def listv_delete():
    c = Canvas(16, 16)
    c.shape(sd_rrect(3.5, 4.5, 12.5, 15, 1.5), TEXT)
    c.rect(2, 2, 12, 2, TEXT)
    c.rect(6, 0, 4, 2, TEXT)
    for x in (6, 9.5):
        c.shape(sd_segment(x, 7, x, 12.5, 1.2), (0x1E, 0x22, 0x27))
    return c


def listv_nonsupport():
    c = Canvas(16, 16)
    c.shape(sd_ring(8, 8, 6.5, 1.6), TEXT_DIM)
    c.shape(sd_segment(3.8, 12.2, 12.2, 3.8, 1.6), TEXT_DIM)
    return c


LAYOUT["commons/listv_set.png"] = listv_set


# ---- The overlay order's move cells: a light triangle up or down.
def order_move(direction):
    c = Canvas(16, 16)
    triangle(c, -2, -2, 20, direction, ACCENT_LT)
    return c


LAYOUT["overlayorder/up.png"] = lambda: order_move("up")
LAYOUT["overlayorder/down.png"] = lambda: order_move("down")
LAYOUT["commons/listv_delete.png"] = listv_delete
LAYOUT["commons/listv_nonsupport.png"] = listv_nonsupport


# ---- The RAID array list's rebuild (a turning arrow), migrate (an arrow
# from one disk to another) and stop (a square) cells.
def listv_update():
    c = Canvas(16, 16)
    c.shape(sd_subtract(sd_ring(8, 8.5, 5.2, 1.8), sd_polygon([(8, 8.5), (16, 0), (16, 8.5)])),
            ACCENT_LT)
    c.shape(sd_polygon([(9.2, 1.2), (15, 3.6), (10.4, 7.6)]), ACCENT_LT)
    return c


def listv_migrate():
    c = Canvas(16, 16)
    c.shape(sd_rrect(0.5, 9.5, 6.5, 15.5, 1.2), TEXT)
    c.shape(sd_rrect(9.5, 9.5, 15.5, 15.5, 1.2), TEXT)
    c.shape(sd_segment(3.5, 6.5, 9.5, 2.5, 1.6), ACCENT_LT)
    c.shape(sd_polygon([(8.5, 0.2), (13.6, 1.4), (10.4, 5.8)]), ACCENT_LT)
    return c


def listv_stop():
    c = Canvas(16, 16)
    c.shape(sd_rrect(3.5, 3.5, 12.5, 12.5, 1.5), AMBER)
    return c


LAYOUT["commons/listv_update.png"] = listv_update
LAYOUT["commons/listv_migrate.png"] = listv_migrate
LAYOUT["commons/listv_stop.png"] = listv_stop


# ---- The IP camera list's edit cell (a pencil) and upgrade cell (an arrow
# rising from a bar).
def listv_modify():
    c = Canvas(16, 16)
    c.shape(sd_segment(4, 12, 12.5, 3.5, 3.2), TEXT)
    c.shape(sd_polygon([(1.8, 14.2), (2.6, 10.6), (5.4, 13.4)]), TEXT)
    c.shape(sd_segment(11.2, 2.2, 13.8, 4.8, 3.2), ACCENT_LT)
    return c


def listv_upgrade():
    c = Canvas(16, 16)
    c.rect(2, 13, 12, 2, TEXT)
    c.shape(sd_polygon([(8, 1), (14, 7.5), (10.2, 7.5), (10.2, 11.5), (5.8, 11.5), (5.8, 7.5),
                        (2, 7.5)]), GREEN)
    return c


LAYOUT["ipcmanage/listv_modify.png"] = listv_modify
LAYOUT["ipcmanage/listv_upgrade.png"] = listv_upgrade


# ---- The major types of the log list: alarm, exception, operation, information.
def log_alarm():
    c = Canvas(16, 16)
    c.shape(sd_circle(8, 8, 7.5), RED)
    c.shape(sd_segment(8, 3.5, 8, 9, 1.2), WHITE)
    c.shape(sd_circle(8, 12, 1.3), WHITE)
    return c


def log_exception():
    c = Canvas(16, 16)
    triangle(c, -3, -3, 22, "up", AMBER)
    c.shape(sd_segment(8, 5.5, 8, 8.5, 0.9), FIELD)
    c.shape(sd_circle(8, 10.6, 0.9), FIELD)
    return c


def log_operation():
    c = Canvas(16, 16)
    gear(c, 8, 8, 7, ACCENT_LT)
    return c


def log_information():
    c = Canvas(16, 16)
    c.shape(sd_circle(8, 8, 7.5), GREEN)
    c.shape(sd_circle(8, 4.5, 1.3), WHITE)
    c.shape(sd_segment(8, 7, 8, 12.5, 1.2), WHITE)
    return c


LAYOUT["logresult/log_alarm.png"] = log_alarm
LAYOUT["logresult/log_exception.png"] = log_exception
LAYOUT["logresult/log_operation.png"] = log_operation
LAYOUT["logresult/log_information.png"] = log_information


# ---- The warning signs of the format dialog (32) and the quota hint (24).
def warning_sign(size):
    return lambda: icon_image("warning", size)


LAYOUT["format/warn.png"] = warning_sign(32)
LAYOUT["disk_advance/quota_warn.png"] = warning_sign(24)
LAYOUT["advrecordset/overwrite_warn.png"] = warning_sign(24)


# ---- The activation dialog's shutdown button: the main menu's power glyph
# over a plain or a lit square.
def activation_shutdown():
    c = Canvas(28, 28)
    mainmenu_glyph(c, "shutdown", TEXT)
    return c


def activation_shutdown_bg(fill):
    def d():
        c = Canvas(36, 36)
        c.shape(sd_rrect(0.5, 0.5, 35.5, 35.5, 4), fill)
        return c
    return d


LAYOUT["activation/shutdown.png"] = activation_shutdown
LAYOUT["activation/shutdown_def.png"] = activation_shutdown_bg(CTRL)
LAYOUT["activation/shutdown_sel.png"] = activation_shutdown_bg(ACCENT)


# ---- The start guide's cloud picture (shown only on boards that ask for it).
def startguide_cloud():
    c = Canvas(64, 48)
    c.shape(sd_union(sd_circle(22, 28, 11), sd_circle(36, 22, 14), sd_circle(48, 30, 9),
                     sd_rrect(12, 28, 56, 39, 5)), ACCENT_LT)
    return c


LAYOUT["startguide/cloud.png"] = startguide_cloud


# ---- The face search: the placeholder of a face picture (large and in the
# slots) and the upload button's arrow.
def face_placeholder(w, h):
    def d():
        c = Canvas(w, h, FIELD)
        s = min(w, h)
        cx = w / 2
        c.shape(sd_circle(cx, h * 0.38, s * 0.2), LINE)
        c.shape(sd_rrect(cx - s * 0.34, h * 0.62, cx + s * 0.34, h * 0.62 + s * 0.5, s * 0.18),
                LINE, box=(0, 0, w, h))
        c.shape(sd_subtract(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 3),
                            sd_rrect(1.5, 1.5, w - 1.5, h - 1.5, 2)), FRAME)
        return c
    return d


def face_upload():
    c = Canvas(20, 20)
    c.shape(sd_polygon([(10, 2), (17, 10), (12.5, 10), (12.5, 15), (7.5, 15), (7.5, 10), (3, 10)]),
            TEXT)
    c.rect(3, 16, 14, 2, TEXT)
    return c


LAYOUT["vcasearch_face/face_none_big.png"] = face_placeholder(160, 160)
LAYOUT["vcasearch_face/face_none_small.png"] = face_placeholder(120, 160)
LAYOUT["vcasearch_face/face_upload.png"] = face_upload


# ---- The PTZ panel: pad arrows, plus and minus, the zoom, focus and iris
# groups and the head buttons, each on its own background cut to the button.
def ptz_arrow(angle):
    c = Canvas(28, 28)
    a = math.radians(angle)
    pts = [(0, -9), (8, 5), (0, 1.5), (-8, 5)]
    c.shape(sd_polygon([(14 + x * math.cos(a) - y * math.sin(a),
                         14 + x * math.sin(a) + y * math.cos(a)) for x, y in pts]), TEXT)
    return c


def ptz_sign(plus):
    c = Canvas(24, 24)
    c.shape(sd_segment(6, 12, 18, 12, 2.4), TEXT)
    if plus:
        c.shape(sd_segment(12, 6, 12, 18, 2.4), TEXT)
    return c


def ptz_group(kind):
    c = Canvas(30, 30)
    if kind == "zoom":
        c.shape(sd_ring(13, 13, 7.5, 1.8), ACCENT_LT)
        c.shape(sd_segment(18.5, 18.5, 24, 24, 2.6), ACCENT_LT)
    elif kind == "focus":
        c.shape(sd_ring(15, 15, 9, 1.6), ACCENT_LT)
        c.shape(sd_circle(15, 15, 3), ACCENT_LT)
        for (ax, ay, bx, by) in ((15, 2, 15, 8), (15, 22, 15, 28), (2, 15, 8, 15), (22, 15, 28, 15)):
            c.shape(sd_segment(ax, ay, bx, by, 1.6), ACCENT_LT)
    else:
        c.shape(sd_ring(15, 15, 10, 1.6), ACCENT_LT)
        for i in range(6):
            a = math.radians(60 * i)
            c.shape(sd_segment(15 + 4 * math.cos(a), 15 + 4 * math.sin(a),
                               15 + 10 * math.cos(a + 1.1), 15 + 10 * math.sin(a + 1.1), 1.4),
                    ACCENT_LT)
    return c


def ptz_auto():
    c = Canvas(28, 28)
    c.shape(sd_subtract(sd_ring(14, 14, 9, 2), sd_polygon([(14, 14), (28, 4), (28, 12)])), TEXT)
    c.shape(sd_polygon([(22.5, 4), (25, 12.5), (17, 11)]), TEXT)
    c.shape(sd_circle(14, 14, 2.5), ACCENT_LT)
    return c


def ptz_head(kind):
    c = Canvas(36, 36)
    c.shape(sd_rrect(0.5, 0.5, 35.5, 35.5, 5), CTRL)
    if kind == "home":
        c.shape(sd_polygon([(18, 8), (28, 17), (25, 17), (25, 27), (11, 27), (11, 17), (8, 17)]),
                TEXT)
        c.rect(16, 20, 4, 7, CTRL)
    elif kind == "zoomin":
        c.shape(sd_subtract(sd_rrect(7, 7, 29, 29, 2), sd_rrect(9, 9, 27, 27, 1)), TEXT_DIM)
        c.shape(sd_segment(13, 18, 23, 18, 2), TEXT)
        c.shape(sd_segment(18, 13, 18, 23, 2), TEXT)
    elif kind == "lock":
        c.shape(sd_ring(18, 14, 5, 2), TEXT)
        c.shape(sd_rrect(10, 15, 26, 28, 2), TEXT)
        c.shape(sd_circle(18, 21, 1.8), CTRL)
    elif kind == "light":
        c.shape(sd_circle(18, 15, 7), AMBER)
        c.rect(15, 22, 6, 5, TEXT_DIM)
    else:
        c.shape(sd_subtract(sd_ring(18, 27, 14, 2), sd_rrect(0, 27, 36, 36, 0)), TEXT)
        c.shape(sd_segment(18, 27, 9, 16, 2), TEXT)
    return c


def ptz_bg(w, h, fill, ring):
    c = Canvas(w, h)
    c.shape(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 6), fill)
    c.shape(sd_subtract(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 6),
                        sd_rrect(1.5, 1.5, w - 1.5, h - 1.5, 5)), ring)
    return c


for _name, _angle in (("lefttop", -45), ("top", 0), ("righttop", 45), ("left", -90),
                      ("right", 90), ("leftbottom", -135), ("bottom", 180),
                      ("rightbottom", 135)):
    LAYOUT["ptzplay/%s.png" % _name] = (lambda a: lambda: ptz_arrow(a))(_angle)
LAYOUT["ptzplay/auto.png"] = ptz_auto
for _group in ("zoom", "focus", "iris"):
    LAYOUT["ptzplay/%s.png" % _group] = (lambda g: lambda: ptz_group(g))(_group)
    LAYOUT["ptzplay/%sadd.png" % _group] = lambda: ptz_sign(True)
    LAYOUT["ptzplay/%sduce.png" % _group] = lambda: ptz_sign(False)
for _head in ("home", "zoomin", "lock", "light", "wiper"):
    LAYOUT["ptzplay/%s.png" % _head] = (lambda k: lambda: ptz_head(k))(_head)
for _bg, (_w, _h) in (("direction_bg", (50, 50)), ("left_bg", (36, 50)), ("right_bg", (36, 50)),
                      ("middle_bg", (38, 50)), ("play_bg", (36, 36)), ("bd_left_bg", (36, 36)),
                      ("bd_middle_bg", (36, 36)), ("bd_right_bg", (36, 36))):
    LAYOUT["ptzplay/%s.png" % _bg] = (lambda w, h: lambda: ptz_bg(w, h, CTRL, LINE))(_w, _h)
    LAYOUT["ptzplay/%s_hover.png" % _bg] = \
        (lambda w, h: lambda: ptz_bg(w, h, CTRL_HI, ACCENT))(_w, _h)

# ---- The playback screen: transport and tool glyphs on 36 x 36 button
# cells (dimmed twins for the disabled state), the tab pictures, the top
# bar's hide and exit buttons and the backgrounds of the bars.
PB_CELL = 36


def pb_glyph(kind, color):
    c = Canvas(PB_CELL, PB_CELL)
    tri_r = [(13, 10), (26, 18), (13, 26)]
    tri_l = [(23, 10), (10, 18), (23, 26)]
    if kind == "play":
        c.shape(sd_polygon(tri_r), color)
    elif kind == "play_backward":
        c.shape(sd_polygon(tri_l), color)
    elif kind in ("pause", "pause_backward"):
        c.rect(12, 10, 4, 16, color)
        c.rect(20, 10, 4, 16, color)
        if kind == "pause_backward":
            c.shape(sd_polygon([(9, 14), (5, 18), (9, 22)]), color)
    elif kind == "stop":
        c.shape(sd_rrect(11, 11, 25, 25, 1.5), color)
    elif kind in ("jump_backward", "speeddown"):
        c.shape(sd_polygon([(18, 11), (9, 18), (18, 25)]), color)
        c.shape(sd_polygon([(27, 11), (18, 18), (27, 25)]), color)
        if kind == "jump_backward":
            c.rect(7, 11, 2, 14, color)
    elif kind in ("jump_forward", "speedup"):
        c.shape(sd_polygon([(9, 11), (18, 18), (9, 25)]), color)
        c.shape(sd_polygon([(18, 11), (27, 18), (18, 25)]), color)
        if kind == "jump_forward":
            c.rect(27, 11, 2, 14, color)
    elif kind == "prev":
        c.rect(10, 11, 3, 14, color)
        c.shape(sd_polygon([(26, 11), (14, 18), (26, 25)]), color)
    elif kind == "next":
        c.shape(sd_polygon([(10, 11), (22, 18), (10, 25)]), color)
        c.rect(23, 11, 3, 14, color)
    elif kind in ("voice_off", "voice_on"):
        c.shape(sd_polygon([(8, 15), (12, 15), (18, 10), (18, 26), (12, 21), (8, 21)]), color)
        if kind == "voice_off":
            c.shape(sd_segment(21, 14, 28, 22, 1.8), color)
            c.shape(sd_segment(28, 14, 21, 22, 1.8), color)
        else:
            c.shape(sd_subtract(sd_ring(18, 18, 6, 1.6), sd_rrect(0, 0, 20, 36, 0)), color)
            c.shape(sd_subtract(sd_ring(18, 18, 10, 1.6), sd_rrect(0, 0, 21, 36, 0)), color)
    elif kind in ("clip_start", "clip_stop"):
        c.shape(sd_ring(12, 24, 3.5, 1.6), color)
        c.shape(sd_ring(24, 24, 3.5, 1.6), color)
        c.shape(sd_segment(14, 21, 24, 8, 1.6), color)
        c.shape(sd_segment(22, 21, 12, 8, 1.6), color)
        if kind == "clip_stop":
            c.shape(sd_circle(27, 10, 4), RED)
    elif kind == "snapshot":
        c.shape(sd_rrect(7, 12, 29, 27, 2.5), color)
        c.rect(13, 9, 8, 4, color)
        c.shape(sd_circle(18, 19, 5), CTRL)
        c.shape(sd_circle(18, 19, 3), color)
    elif kind == "lock":
        c.shape(sd_ring(18, 14, 5, 2), color)
        c.shape(sd_rrect(10, 15, 26, 28, 2), color)
        c.shape(sd_circle(18, 21, 1.8), CTRL)
    elif kind.startswith("tag"):
        c.shape(sd_polygon([(8, 9), (19, 9), (29, 19), (20, 28), (8, 17)]), color)
        c.shape(sd_circle(13, 14, 2), CTRL)
        if kind == "tag_custom":
            c.shape(sd_segment(19, 22, 25, 16, 1.4), CTRL)
        elif kind == "tag_manage":
            c.rect(15, 18, 8, 2, CTRL)
            c.rect(15, 22, 5, 2, CTRL)
    elif kind in ("zoomin", "search"):
        c.shape(sd_ring(16, 16, 7, 2), color)
        c.shape(sd_segment(21, 21, 28, 28, 2.6), color)
        if kind == "zoomin":
            c.shape(sd_segment(12.5, 16, 19.5, 16, 1.6), color)
            c.shape(sd_segment(16, 12.5, 16, 19.5, 1.6), color)
    elif kind == "set":
        c.shape(sd_ring(18, 18, 8, 3), color)
        for i in range(8):
            a = math.radians(45 * i)
            c.shape(sd_segment(18 + 9 * math.cos(a), 18 + 9 * math.sin(a),
                               18 + 12 * math.cos(a), 18 + 12 * math.sin(a), 3), color)
    elif kind == "filter":
        c.shape(sd_polygon([(8, 10), (28, 10), (20, 19), (20, 27), (16, 25), (16, 19)]), color)
    elif kind == "back":
        c.shape(sd_polyline([(17, 10), (9, 18), (17, 26)], 2.4), color)
        c.shape(sd_segment(10, 18, 27, 18, 2.4), color)
    elif kind == "refresh":
        c.shape(sd_subtract(sd_ring(18, 18, 8, 2.2), sd_polygon([(18, 18), (30, 8), (30, 18)])), color)
        c.shape(sd_polygon([(22, 7), (29, 9), (25, 15)]), color)
    elif kind == "area_line":
        c.shape(sd_segment(10, 26, 26, 10, 1.8), color)
        c.shape(sd_circle(10, 26, 2.6), color)
        c.shape(sd_circle(26, 10, 2.6), color)
    elif kind == "area_poly":
        c.shape(sd_polyline([(9, 13), (24, 8), (28, 24), (12, 28), (9, 13)], 1.8), color)
    elif kind == "area_rect":
        c.shape(sd_subtract(sd_rrect(8, 10, 28, 26, 1), sd_rrect(9.8, 11.8, 26.2, 24.2, 0.5)),
                color)
    elif kind == "area_full":
        for x in (8, 15, 22):
            for y in (8, 15, 22):
                c.rect(x, y, 6, 6, color)
    elif kind == "area_clear":
        c.shape(sd_subtract(sd_rrect(8, 10, 28, 26, 1), sd_rrect(9.8, 11.8, 26.2, 24.2, 0.5)),
                color)
        c.shape(sd_segment(13, 14, 23, 22, 1.8), color)
        c.shape(sd_segment(23, 14, 13, 22, 1.8), color)
    elif kind == "clip_save":
        c.shape(sd_rrect(9, 9, 27, 27, 2), color)
        c.rect(13, 9, 10, 6, CTRL)
        c.rect(12, 19, 12, 8, CTRL)
    return c


def pb_tab_glyph(kind):
    c = Canvas(24, 24)
    col = ACCENT_LT
    if kind == "gen":
        c.shape(sd_ring(12, 12, 9, 1.6), col)
        c.shape(sd_polygon([(10, 8), (16, 12), (10, 16)]), col)
    elif kind == "event":
        c.shape(sd_polygon([(14, 3), (6, 14), (11, 14), (9, 21), (18, 10), (13, 10)]), col)
    elif kind == "tag":
        c.shape(sd_polygon([(4, 5), (13, 5), (20, 12), (12, 20), (4, 12)]), col)
        c.shape(sd_circle(8.5, 9.5, 1.8), BG)
    elif kind == "smart":
        c.shape(sd_subtract(sd_circle(12, 12, 9), sd_circle(12, 12, 7.4)), col)
        c.shape(sd_circle(12, 12, 3.5), col)
    elif kind == "summary":
        for y in (5, 10, 15):
            c.shape(sd_rrect(4, y, 20, y + 3.5, 1), col)
    elif kind == "multi":
        for x, y in ((3, 3), (13, 3), (3, 13), (13, 13)):
            c.shape(sd_rrect(x, y, x + 8, y + 8, 1), col)
    elif kind == "dev":
        c.shape(sd_rrect(8, 2, 16, 8, 1), col)
        c.shape(sd_rrect(5, 8, 19, 22, 2), col)
    else:
        c.shape(sd_subtract(sd_rrect(3, 5, 21, 19, 2), sd_rrect(4.6, 6.6, 19.4, 17.4, 1)), col)
        c.shape(sd_polygon([(5, 17), (10, 10), (14, 15), (16, 13), (19, 17)]), col)
        c.shape(sd_circle(16, 9, 1.6), col)
    return c


def pb_cell_bg(fill, ring):
    c = Canvas(PB_CELL, PB_CELL)
    c.shape(sd_rrect(1.5, 1.5, PB_CELL - 1.5, PB_CELL - 1.5, 5), fill)
    if ring:
        c.shape(sd_subtract(sd_rrect(1.5, 1.5, PB_CELL - 1.5, PB_CELL - 1.5, 5),
                            sd_rrect(2.8, 2.8, PB_CELL - 2.8, PB_CELL - 2.8, 4)), ring)
    return c


def pb_tab_bg(fill, ring):
    w, h = 160, 32
    c = Canvas(w, h)
    c.shape(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 5), fill)
    if ring:
        c.shape(sd_subtract(sd_rrect(0.5, 0.5, w - 0.5, h - 0.5, 5),
                            sd_rrect(1.8, 1.8, w - 1.8, h - 1.8, 4)), ring)
    return c


def pb_top_button(kind, color, fill):
    c = Canvas(40, 36)
    if fill:
        c.shape(sd_rrect(2, 2, 38, 34, 5), fill)
    if kind == "hide":
        c.shape(sd_polyline([(13, 15), (20, 22), (27, 15)], 2.2), color)
    else:
        c.shape(sd_segment(14, 11, 26, 25, 2.2), color)
        c.shape(sd_segment(26, 11, 14, 25, 2.2), color)
    return c


def pb_band(w, h, color, line_y=0):
    c = Canvas(w, h, color)
    c.rect(0, line_y, w, 1, LINE)
    return c


PB_GLYPHS = ("play", "play_backward", "pause", "pause_backward", "stop", "jump_backward",
             "jump_forward", "speeddown", "speedup", "prev", "next", "voice_off", "voice_on",
             "clip_start", "clip_stop", "snapshot", "lock", "tag_default", "tag_custom",
             "tag_manage", "zoomin", "set", "search", "filter", "clip_save", "back", "refresh",
             "area_line", "area_poly", "area_rect", "area_full", "area_clear")
for _kind in PB_GLYPHS:
    LAYOUT["playback/%s.png" % _kind] = (lambda k: lambda: pb_glyph(k, TEXT))(_kind)
    LAYOUT["playback/%s_dis.png" % _kind] = (lambda k: lambda: pb_glyph(k, DISABLED))(_kind)
for _kind in ("gen", "event", "tag", "smart", "summary", "multi", "dev", "pic"):
    LAYOUT["playback/tab_%s.png" % _kind] = (lambda k: lambda: pb_tab_glyph(k))(_kind)
LAYOUT["playback/btn_bg.png"] = lambda: pb_cell_bg(CTRL, None)
LAYOUT["playback/btn_bg_hover.png"] = lambda: pb_cell_bg(CTRL_HI, ACCENT)
LAYOUT["playback/tab_bg.png"] = lambda: pb_tab_bg(CTRL, LINE)
LAYOUT["playback/tab_bg_hover.png"] = lambda: pb_tab_bg(CTRL_HI, ACCENT)
LAYOUT["playback/tab_bg_dis.png"] = lambda: pb_tab_bg(DIS_FILL, None)
for _kind in ("hide", "close"):
    LAYOUT["playback/%s.png" % _kind] = (lambda k: lambda: pb_top_button(k, TEXT, None))(_kind)
    LAYOUT["playback/%s_hover.png" % _kind] = \
        (lambda k: lambda: pb_top_button(k, WHITE, CTRL_HI))(_kind)
    LAYOUT["playback/%s_dis.png" % _kind] = \
        (lambda k: lambda: pb_top_button(k, DISABLED, None))(_kind)
LAYOUT["playback/top_bg.png"] = lambda: pb_band(8, 40, PANEL, 39)
LAYOUT["playback/bottom_bg.png"] = lambda: pb_band(8, 150, PANEL)
LAYOUT["playback/interval.png"] = lambda: Canvas(8, 4, PANEL)


# ---- The live-view settings page's view tab: the layout buttons (each
# division drawn as its panes), the order buttons over their 28 x 28 cells,
# and the camera pictures of its channel list.
PV_CELL = 28


def pv_cell_bg(fill, ring):
    c = Canvas(PV_CELL, PV_CELL)
    c.shape(sd_rrect(0.5, 0.5, PV_CELL - 0.5, PV_CELL - 0.5, 4), fill)
    if ring:
        c.shape(sd_subtract(sd_rrect(0.5, 0.5, PV_CELL - 0.5, PV_CELL - 0.5, 4),
                            sd_rrect(1.8, 1.8, PV_CELL - 1.8, PV_CELL - 1.8, 3)), ring)
    return c


def pv_panes(count):
    """The panes of a division as (x0, y0, x1, y1) in cells, and the grid side."""
    sides = {6: 3, 8: 4, 32: 7}
    n = sides.get(count, int(math.isqrt(count)))
    cell = lambda i: (i % n, i // n, i % n + 1, i // n + 1)
    if count == 6:
        return n, [(0, 0, 2, 2)] + [cell(i) for i in (2, 5, 6, 7, 8)]
    if count == 8:
        return n, [(0, 0, 3, 3)] + [cell(i) for i in (3, 7, 11, 12, 13, 14, 15)]
    if count == 32:
        big = [(0, 0, 2, 2), (2, 0, 4, 2), (0, 2, 2, 4), (2, 2, 5, 5)]
        used = set()
        for x0, y0, x1, y1 in big:
            used |= {(x, y) for x in range(x0, x1) for y in range(y0, y1)}
        rest = [cell(i) for i in range(n * n) if (i % n, i // n) not in used]
        return n, big + rest
    return n, [cell(i) for i in range(n * n)]


def pv_division(count, color):
    c = Canvas(PV_CELL, PV_CELL)
    n, panes = pv_panes(count)
    x0, y0, size = 5.0, 5.0, 18.0
    step = size / n
    width = 1.4 if n <= 4 else 1.0
    c.shape(sd_subtract(sd_rrect(x0 - 0.5, y0 - 0.5, x0 + size + 0.5, y0 + size + 0.5, 1.5),
                        sd_rrect(x0 + 1, y0 + 1, x0 + size - 1, y0 + size - 1, 0.5)), color)
    for a, b, e, f in panes:
        ax, ay, ex, fy = x0 + a * step, y0 + b * step, x0 + e * step, y0 + f * step
        if ex < x0 + size - 0.01:
            c.shape(sd_segment(ex, ay, ex, fy, width), color)
        if fy < y0 + size - 0.01:
            c.shape(sd_segment(ax, fy, ex, fy, width), color)
    return c


def pv_order(kind, color):
    c = Canvas(PV_CELL, PV_CELL)
    if kind == "play":
        triangle(c, 2, 2, PV_CELL - 4, "right", color)
    elif kind == "stop":
        c.shape(sd_rrect(9, 9, 19, 19, 1.5), color)
    else:
        chevron(c, 2, 2, PV_CELL - 4, "left" if kind == "prev" else "right", color, 2.2)
    return c


def pv_camera(color):
    c = Canvas(16, 16)
    c.shape(sd_rrect(1.5, 4.5, 11, 12.5, 1.5), color)
    c.shape(sd_polygon([(11, 8.5), (15, 5.5), (15, 11.5)]), color)
    return c


for _panes, _name in ((1, "1x1"), (4, "2x2"), (6, "1+5"), (8, "1+7"), (9, "3x3"), (16, "4x4"),
                      (25, "5x5"), (32, "32"), (36, "6x6"), (64, "8x8")):
    LAYOUT["previewset/%s.png" % _name] = (lambda k: lambda: pv_division(k, TEXT))(_panes)
    LAYOUT["previewset/%s_dis.png" % _name] = (lambda k: lambda: pv_division(k, DISABLED))(_panes)
for _kind in ("play", "stop", "prev", "next"):
    LAYOUT["previewset/order_%s.png" % _kind] = (lambda k: lambda: pv_order(k, TEXT))(_kind)
    LAYOUT["previewset/order_%s_dis.png" % _kind] = \
        (lambda k: lambda: pv_order(k, DISABLED))(_kind)
LAYOUT["previewset/btn_bg.png"] = lambda: pv_cell_bg(CTRL, None)
LAYOUT["previewset/btn_bg_hover.png"] = lambda: pv_cell_bg(CTRL_HI, ACCENT)
def pv_divider():
    # The band under the order frame, which holds the button row: the frame's
    # two-pixel edges carried on down its sides and round its foot (caps of 8).
    fill = (0x2A, 0x30, 0x36)
    def d(c):
        c.shape(sd_rrect(0, -6, c.w, c.h, 4), LINE)
        c.shape(sd_rrect(2, -6, c.w - 2, c.h - 2, 3), fill)
    return strip3(24, 40, d)


LAYOUT["previewset/divider.png"] = pv_divider
LAYOUT["previewset/order_camplay.png"] = lambda: pv_camera(GREEN)
LAYOUT["previewset/order_camstop.png"] = lambda: pv_camera(TEXT_DIM)


# ---- The result windows: the page bar's buttons (first, previous, next,
# last, go) on 36 x 30 cells over the bar's band, and the transport of the
# record-file result window in the playback screen's glyphs.
SR_W, SR_H = 36, 30


def sr_page_glyph(kind, color):
    c = Canvas(SR_W, SR_H)
    y = (SR_H - SR_W) / 2
    if kind == "fst":
        c.rect(11, 9, 2, 12, color)
        chevron(c, 7, y, SR_W - 6, "left", color, 2.2)
    elif kind == "prev":
        chevron(c, 3, y, SR_W - 6, "left", color, 2.2)
    elif kind == "next":
        chevron(c, 3, y, SR_W - 6, "right", color, 2.2)
    elif kind == "lst":
        chevron(c, -1, y, SR_W - 6, "right", color, 2.2)
        c.rect(23, 9, 2, 12, color)
    else:  # go: an arrow into the page
        c.shape(sd_segment(10, 15, 23, 15, 2.2), color)
        c.shape(sd_polyline([(19, 10), (25, 15), (19, 20)], 2.2), color)
    return c


def sr_page_bg(fill, ring):
    c = Canvas(SR_W, SR_H)
    c.shape(sd_rrect(1.5, 1.5, SR_W - 1.5, SR_H - 1.5, 4), fill)
    if ring:
        c.shape(sd_subtract(sd_rrect(1.5, 1.5, SR_W - 1.5, SR_H - 1.5, 4),
                            sd_rrect(2.8, 2.8, SR_W - 2.8, SR_H - 2.8, 3)), ring)
    return c


def sr_page_band():
    # A three-part strip (caps and a middle of 8 each) one line below the box.
    c = Canvas(24, 34, PANEL)
    c.rect(0, 0, 24, 1, LINE)
    c.rect(0, 33, 24, 1, LINE)
    return c


for _kind in ("fst", "prev", "next", "lst", "go"):
    LAYOUT["searchresult/page_%s.png" % _kind] = (lambda k: lambda: sr_page_glyph(k, TEXT))(_kind)
    LAYOUT["searchresult/page_%s_dis.png" % _kind] = \
        (lambda k: lambda: sr_page_glyph(k, DISABLED))(_kind)
LAYOUT["searchresult/page_btn_bg.png"] = lambda: sr_page_bg(CTRL, None)
LAYOUT["searchresult/page_btn_bg_hover.png"] = lambda: sr_page_bg(CTRL_HI, ACCENT)
LAYOUT["searchresult/page_bkg.png"] = sr_page_band
# The transport of the result windows: the record files', the events' and the
# face, plate and behaviour searches'.
for _window in ("searchresult", "eventresult", "faceresult"):
    for _kind in ("stop", "play", "pause", "prev", "next"):
        LAYOUT["%s/%s.png" % (_window, _kind)] = (lambda k: lambda: pb_glyph(k, TEXT))(_kind)
        LAYOUT["%s/%s_dis.png" % (_window, _kind)] = \
            (lambda k: lambda: pb_glyph(k, DISABLED))(_kind)
    LAYOUT["%s/btn_bg.png" % _window] = lambda: pb_cell_bg(CTRL, None)
    LAYOUT["%s/btn_bg_hover.png" % _window] = lambda: pb_cell_bg(CTRL_HI, ACCENT)
# The picture result window's previous and next picture buttons.
for _kind in ("prev", "next"):
    LAYOUT["picresult/%s.png" % _kind] = (lambda k: lambda: pb_glyph(k, TEXT))(_kind)
    LAYOUT["picresult/%s_dis.png" % _kind] = (lambda k: lambda: pb_glyph(k, DISABLED))(_kind)
LAYOUT["picresult/btn_bg.png"] = lambda: pb_cell_bg(CTRL, None)
LAYOUT["picresult/btn_bg_hover.png"] = lambda: pb_cell_bg(CTRL_HI, ACCENT)


# ---- Pictures of the live view's right-click menu: 28 x 28 line glyphs like
# the menu frames' items, dimmed when normal and in the accent when selected.
def outline(c, x0, y0, x1, y1, color, width=1.6, r=1.5):
    h = width / 2
    c.shape(sd_subtract(sd_rrect(x0, y0, x1, y1, r),
                        sd_rrect(x0 + width, y0 + width, x1 - width, y1 - width, max(r - h, 0))),
            color)


def split_grid(c, n, color, big=0):
    """An n x n screen division; with big, the top-left big x big cells are one pane."""
    x0, y0, x1, y1 = 3, 5, 25, 23
    frame = 1.4
    outline(c, x0, y0, x1, y1, color, frame, 1)
    cw, ch = (x1 - x0) / n, (y1 - y0) / n
    # Lines that meet the frame end half its width inside it: their round
    # caps would otherwise stick out past its outer edge.
    inset = frame / 2
    for i in range(1, n):
        x = x0 + i * cw
        y = y0 + i * ch
        top = y0 + big * ch if i < big else y0 + inset
        left = x0 + big * cw if i < big else x0 + inset
        c.shape(sd_segment(x, top, x, y1 - inset, 1.0), color)
        c.shape(sd_segment(left, y, x1 - inset, y, 1.0), color)


def clock(c, cx, cy, r, color):
    c.shape(sd_ring(cx, cy, r, 1.8), color)
    c.shape(sd_segment(cx, cy, cx, cy - r * 0.6, 1.6), color)
    c.shape(sd_segment(cx, cy, cx + r * 0.5, cy, 1.6), color)


def monitor(c, x0, y0, x1, y1, color):
    outline(c, x0, y0, x1, y1, color)
    c.shape(sd_segment((x0 + x1) / 2, y1, (x0 + x1) / 2, y1 + 3, 1.6), color)
    c.shape(sd_segment((x0 + x1) / 2 - 4, y1 + 3, (x0 + x1) / 2 + 4, y1 + 3, 1.6), color)


def plus(c, cx, cy, s, color, width=1.8):
    c.shape(sd_segment(cx - s, cy, cx + s, cy, width), color)
    c.shape(sd_segment(cx, cy - s, cx, cy + s, width), color)


def rightmenu_glyph(kind, color):
    if kind in ("ptz", "motion", "camera"):
        return menu_glyph(kind, color)
    return rightmenu_glyph_on(Canvas(28, 28), kind, color)


def rightmenu_glyph_on(c, kind, color):
    if kind == "usual":
        pts = []
        for i in range(10):
            a = math.radians(-90 + 36 * i)
            r = 11 if i % 2 == 0 else 4.6
            pts.append((14 + r * math.cos(a), 15 + r * math.sin(a)))
        c.shape(sd_polygon(pts), color)
    elif kind == "main":
        for x, y in ((4, 4), (15, 4), (4, 15), (15, 15)):
            c.shape(sd_rrect(x, y, x + 9, y + 9, 2), color)
    elif kind == "single":
        outline(c, 3, 5, 25, 23, color)
        c.shape(sd_polygon([(11, 10), (18, 14), (11, 18)]), color)
    elif kind == "multi":
        split_grid(c, 2, color)
    elif kind in ("prev", "next"):
        outline(c, 3, 5, 25, 23, color)
        chevron(c, 9, 9, 10, "left" if kind == "prev" else "right", color, 2.2)
    elif kind in ("startturn", "stopturn"):
        c.shape(sd_subtract(sd_ring(14, 14, 10, 2), sd_polygon([(14, 14), (28, 0), (28, 10)])),
                color)
        triangle(c, 19, 2, 7, "right", color)
        if kind == "startturn":
            c.shape(sd_polygon([(11, 9), (19, 14), (11, 19)]), color)
        else:
            c.rect(10, 10, 8, 8, color)
    elif kind == "record":
        c.shape(sd_ring(14, 14, 10.5, 1.8), color)
        c.shape(sd_circle(14, 14, 5.5), RED)
    elif kind == "addipc":
        c.shape(sd_rrect(2, 9, 16, 20, 2.5), color)
        c.shape(sd_polygon([(16, 12.5), (21, 9.5), (21, 19.5), (16, 16.5)]), color)
        plus(c, 22, 6, 4, color)
    elif kind == "allday":
        clock(c, 14, 14, 10.5, color)
        triangle(c, 19, 18, 8, "right", color)
    elif kind == "quicknet":
        c.shape(sd_ring(14, 14, 10.5, 1.8), color)
        c.shape(sd_segment(3.5, 14, 24.5, 14, 1.4), color)
        c.shape(sd_segment(14, 3.5, 14, 24.5, 1.4), color)
        c.shape(lambda px, py: abs(math.hypot((px - 14) * 2.2, py - 14) - 10.5) - 0.8, color)
    elif kind == "outputmode":
        monitor(c, 3, 4, 25, 19, color)
        c.rect(7, 8, 6, 7, color)
    elif kind == "auxout":
        monitor(c, 2, 3, 17, 14, color)
        monitor(c, 11, 10, 26, 21, color)
    elif kind == "time":
        clock(c, 14, 14, 10.5, color)
    elif kind == "search":
        c.shape(sd_ring(12, 12, 7, 2), color)
        c.shape(sd_segment(17, 17, 24, 24, 2.6), color)
    elif kind == "list":
        for y in (7, 14, 21):
            c.shape(sd_circle(5, y, 1.8), color)
            c.shape(sd_segment(10, y, 24, y, 1.8), color)
    elif kind.startswith("div"):
        n, big = {"div4": (2, 0), "div6": (3, 2), "div8": (4, 3), "div9": (3, 0),
                  "div16": (4, 0), "div25": (5, 0), "div32": (6, 2), "div36": (6, 0),
                  "div64": (8, 0)}[kind]
        split_grid(c, n, color, big)
    return c


for _name, _kind in (("menu_usualmenu", "usual"), ("menu_mainmenu", "main"),
                     ("menu_singlepic", "single"), ("menu_multipic", "multi"),
                     ("menu_prevscr", "prev"), ("menu_nextscr", "next"),
                     ("menu_startcruise", "startturn"), ("menu_stopcruise", "stopturn"),
                     ("menu_startrecord", "record"), ("menu_addipc", "addipc"),
                     ("menu_playallday", "allday"), ("menu_ptz", "ptz"),
                     ("menu_quicknetset", "quicknet"), ("menu_outputmode", "outputmode"),
                     ("menu_auxvout", "auxout"), ("menu_startrec_time", "time"),
                     ("menu_startrec_motion", "motion"), ("menu_addipc_auto", "search"),
                     ("menu_addipc_manual", "list")) + tuple(
                         ("submenu_%ddiv" % n, "div%d" % n) for n in (4, 6, 8, 9, 16, 25, 32, 36, 64)):
    LAYOUT["rightmenu/%s.png" % _name] = (lambda k: lambda: rightmenu_glyph(k, TEXT_DIM))(_kind)
    LAYOUT["rightmenu/%s_sel.png" % _name] = (lambda k: lambda: rightmenu_glyph(k, WHITE))(_kind)


# ---- The quick menu over a pane: 40 x 44 picture buttons (a 28 x 28 line
# glyph on the bar's colour, dimmed when disabled), the bar's three-part strip
# whose first third is the grip, and the pointer's highlight behind a button.
QM_W, QM_H = 40, 44


def quick_glyph(c, kind, color):
    if kind == "fullscreen":
        for x, y, dx, dy in ((4, 4, 1, 1), (24, 4, -1, 1), (4, 24, 1, -1), (24, 24, -1, -1)):
            c.shape(sd_polyline([(x, y + 7 * dy), (x, y), (x + 7 * dx, y)], 2), color)
    elif kind == "comeback":
        c.shape(sd_polyline([(11, 6), (4, 13), (11, 20)], 2.2), color)
        c.shape(sd_polyline([(4, 13), (18, 13), (24, 17), (24, 24)], 2.2), color)
    elif kind == "record":
        c.shape(sd_ring(14, 14, 10.5, 1.8), color)
        c.shape(sd_circle(14, 14, 5.5), RED if color != DISABLED else DISABLED)
    elif kind == "recording":
        c.shape(sd_ring(14, 14, 10.5, 1.8), color)
        c.rect(10, 10, 8, 8, RED if color != DISABLED else DISABLED)
    elif kind == "playback5m":
        c.shape(sd_subtract(sd_ring(14, 14, 10.5, 2), sd_polygon([(14, 14), (0, 0), (0, 12)])),
                color)
        triangle(c, 1, 6, 7, "down", color)
        c.shape(sd_polygon([(11, 9), (19, 14), (11, 19)]), color)
    elif kind in ("nosound", "sound"):
        c.shape(sd_polygon([(3, 11), (8, 11), (14, 5), (14, 23), (8, 17), (3, 17)]), color)
        if kind == "sound":
            for r in (5.5, 10):
                c.shape(sd_subtract(sd_ring(14, 14, r, 1.6), sd_rrect(0, 0, 17, 28, 0)), color)
        else:
            cross(c, 17, 9, 10, color, 2.0, 0)
    elif kind == "snapshot":
        c.shape(sd_subtract(sd_rrect(3, 8, 25, 23, 3), sd_circle(14, 15.5, 6)), color)
        c.shape(sd_circle(14, 15.5, 3.5), color)
        c.shape(sd_rrect(9, 5, 19, 9, 1.5), color)
    elif kind == "ptz":
        menu_glyph_on(c, "ptz", color)
    elif kind == "zoomin":
        c.shape(sd_ring(12, 12, 8, 2), color)
        c.shape(sd_segment(18, 18, 25, 25, 2.8), color)
        c.shape(sd_segment(8, 12, 16, 12, 1.8), color)
        c.shape(sd_segment(12, 8, 12, 16, 1.8), color)
    elif kind == "picture":
        menu_glyph_on(c, "color", color)
    elif kind == "face":
        for x, y, dx, dy in ((3, 3, 1, 1), (25, 3, -1, 1), (3, 25, 1, -1), (25, 25, -1, -1)):
            c.shape(sd_polyline([(x, y + 5 * dy), (x, y), (x + 5 * dx, y)], 1.8), color)
        c.shape(sd_ring(14, 13, 6.5, 1.8), color)
        c.shape(sd_subtract(sd_ring(14, 27, 8.5, 1.8), sd_rrect(0, 24, 28, 28, 0)), color)
    elif kind == "previewstrategy":
        monitor(c, 3, 4, 25, 19, color)
        gear(c, 14, 11.5, 4.5, color)
    elif kind == "ipcinfo":
        c.shape(sd_ring(14, 14, 10.5, 1.8), color)
        c.shape(sd_circle(14, 8.5, 1.8), color)
        c.shape(sd_segment(14, 12.5, 14, 20, 2.4), color)
    elif kind == "hide":
        chevron(c, 7, 4, 14, "up", color, 2.4)
        c.shape(sd_segment(6, 21, 22, 21, 2.2), color)
    return c


def quick_button(kind, enabled):
    c = Canvas(QM_W, QM_H)
    g = quick_glyph(Canvas(28, 28), kind, TEXT if enabled else DISABLED)
    for y in range(g.h):
        for x in range(g.w):
            p = g.px[y * g.w + x]
            if p[3] > 0:
                c.blend(x + (QM_W - g.w) // 2, y + (QM_H - g.h) // 2, p[:3], p[3])
    return c


def quick_bar():
    # Three 12-pixel parts: the grip, the repeated middle, the end.
    c = Canvas(36, QM_H, PANEL)
    c.rect(0, 0, 36, 1, LINE)
    c.rect(0, QM_H - 1, 36, 1, LINE)
    c.rect(0, 0, 1, QM_H, LINE)
    c.rect(35, 0, 1, QM_H, LINE)
    for y in range(13, 33, 4):
        for x in (4, 8):
            c.shape(sd_circle(x + 0.5, y + 0.5, 1.1), TEXT_DIM)
    return c


def quick_hover():
    c = Canvas(QM_W, QM_H)
    c.shape(sd_rrect(2, 3, QM_W - 2, QM_H - 3, 4), CTRL_HI)
    c.shape(sd_subtract(sd_rrect(2, 3, QM_W - 2, QM_H - 3, 4),
                        sd_rrect(3, 4, QM_W - 3, QM_H - 4, 3)), ACCENT)
    return c


for _kind in ("fullscreen", "comeback", "record", "recording", "playback5m", "nosound", "sound",
              "snapshot", "ptz", "zoomin", "picture", "face", "previewstrategy", "ipcinfo",
              "hide"):
    LAYOUT["leftmenu/%s.png" % _kind] = (lambda k: lambda: quick_button(k, True))(_kind)
    LAYOUT["leftmenu/%s_dis.png" % _kind] = (lambda k: lambda: quick_button(k, False))(_kind)
LAYOUT["leftmenu/bg.png"] = quick_bar
LAYOUT["leftmenu/bghover.png"] = quick_hover


# ---- Instant playback's bar: 22 x 22 glyphs on transparent ground, drawn
# over the quick menu's band.
IP_S = 22


def instant_glyph(kind):
    c = Canvas(IP_S, IP_S)
    if kind == "play":
        c.shape(sd_polygon([(7, 5), (17, 11), (7, 17)]), TEXT)
    elif kind == "pause":
        c.rect(6, 5, 3, 12, TEXT)
        c.rect(13, 5, 3, 12, TEXT)
    elif kind == "exit":
        cross(c, 4, 4, 14, TEXT, 2.2, 0.18)
    return c


for _kind in ("play", "pause", "exit"):
    LAYOUT["playback_instant/%s.png" % _kind] = (lambda k: lambda: instant_glyph(k))(_kind)


# ---- The zoom-exit button at the zoom rectangle's corner (a magnifier with
# a minus) and the PTZ status picture that stands for the hidden PTZ panel.
def zoom_exit():
    c = Canvas(32, 32, PANEL)
    c.rect(0, 0, 32, 1, LINE)
    c.rect(0, 31, 32, 1, LINE)
    c.rect(0, 0, 1, 32, LINE)
    c.rect(31, 0, 1, 32, LINE)
    c.shape(sd_ring(14, 14, 7.5, 2), TEXT)
    c.shape(sd_segment(19.5, 19.5, 26, 26, 2.8), TEXT)
    c.shape(sd_segment(10, 14, 18, 14, 2), TEXT)
    return c


def ptz_status():
    c = Canvas(40, 40, PANEL)
    c.shape(sd_subtract(sd_rrect(0, 0, 40, 40, 0), sd_rrect(1, 1, 39, 39, 0)), ACCENT)
    g = Canvas(28, 28)
    menu_glyph_on(g, "ptz", ACCENT_LT)
    for y in range(g.h):
        for x in range(g.w):
            p = g.px[y * g.w + x]
            if p[3] > 0:
                c.blend(x + 6, y + 6, p[:3], p[3])
    return c


LAYOUT["preview/zoomexit.png"] = zoom_exit


# ---- The colour panel's row icons: 24 x 24 line glyphs in the dimmed text
# colour on transparent ground.
def colour_icon(kind):
    c = Canvas(24, 24)
    col = TEXT_DIM
    if kind == "brightness":
        c.shape(sd_circle(12, 12, 4.5), col)
        for i in range(8):
            a = i * math.pi / 4
            c.shape(sd_segment(12 + 7 * math.cos(a), 12 + 7 * math.sin(a),
                               12 + 10 * math.cos(a), 12 + 10 * math.sin(a), 1.6), col)
    elif kind == "contrast":
        c.shape(sd_ring(12, 12, 9, 1.6), col)
        c.shape(sd_subtract(sd_circle(12, 12, 9), sd_rrect(0, 0, 12, 24, 0)), col)
    elif kind == "saturation":
        c.shape(sd_polygon([(12, 2.5), (19, 13), (5, 13)]), col)
        c.shape(sd_circle(12, 15, 7), col)
    elif kind == "chroma":
        for cx, cy in ((12, 8), (8, 15), (16, 15)):
            c.shape(sd_ring(cx, cy, 5.5, 1.5), col)
    elif kind == "sharpness":
        c.shape(sd_polygon([(12, 3), (21, 20), (3, 20)]), col)
        c.shape(sd_polygon([(12, 9), (16.5, 17.5), (7.5, 17.5)]), (0, 0, 0), 0.0)
    elif kind == "denoising":
        for x, y in ((6, 6), (12, 9), (18, 5), (7, 14), (15, 15), (10, 19), (19, 19)):
            c.shape(sd_circle(x, y, 1.6), col)
    elif kind == "defogging":
        for y in (7, 12, 17):
            c.shape(sd_polyline([(3, y), (7, y - 2), (11, y), (15, y - 2), (21, y)], 1.6), col)
    return c


for _kind in ("brightness", "contrast", "saturation", "chroma", "sharpness", "denoising",
              "defogging"):
    LAYOUT["leftcolorset/%s.png" % _kind] = (lambda k: lambda: colour_icon(k))(_kind)
LAYOUT["ptzstatus/ptzstatus.png"] = ptz_status


# ---- The event pages' linkage button: a gear over a field-coloured plate,
# dimmed when disabled; and the motion areas' colour swatches.
def linkage_gear(color):
    c = Canvas(24, 24)
    teeth = [sd_rrect(10.5, 2, 13.5, 22, 0.8), sd_rrect(2, 10.5, 22, 13.5, 0.8)]
    teeth.append(sd_polygon([(4.6, 6.7), (6.7, 4.6), (19.4, 17.3), (17.3, 19.4)]))
    teeth.append(sd_polygon([(17.3, 4.6), (19.4, 6.7), (6.7, 19.4), (4.6, 17.3)]))
    c.shape(sd_subtract(sd_union(sd_circle(12, 12, 7.2), *teeth), sd_circle(12, 12, 3.2)), color)
    return c


def gear_plate():
    c = Canvas(28, 28)
    c.shape(sd_rrect(0.5, 0.5, 27.5, 27.5, 4), CTRL)
    return c


def swatch(color):
    c = Canvas(16, 16)
    c.shape(sd_rrect(1, 1, 15, 15, 2.5), color)
    c.shape(lambda x, y: abs(sd_rrect(1, 1, 15, 15, 2.5)(x, y)) - 0.5, FRAME)
    return c


LAYOUT["eventset/handle.png"] = lambda: linkage_gear(TEXT)


def legend_switch(value):
    """The manual pages' legend: a switch by schedule (2) or by hand (1)."""
    c = Canvas(44, 22)
    switch(c, 0, 0, 44, 22, value, True, False)
    return c


def record_dot():
    """The one-touch all-day recording's picture: a record dot."""
    c = Canvas(28, 28)
    c.shape(sd_circle(14, 14, 7), (0xE0, 0x44, 0x44))
    return c


for _page in ("manualrecord", "manualsnapshot"):
    LAYOUT["%s/on_schedule.png" % _page] = lambda: legend_switch(2)
    LAYOUT["%s/on_manual.png" % _page] = lambda: legend_switch(1)
LAYOUT["manualrecord/handle.png"] = record_dot
LAYOUT["manualrecord/handle_bg.png"] = gear_plate


# ---- The network detection page: the interface list's graph cell (a wave,
# lit for the interface whose curves show) and the legend of the send and
# receive curves, in the curves' own colours.
def traffic_wave(color):
    c = Canvas(24, 16)
    c.shape(sd_polyline([(2, 12), (6, 5), (10, 10), (14, 3), (18, 11), (22, 6)], 1.8), color)
    return c


def traffic_legend(rgb):
    c = Canvas(24, 12)
    c.shape(sd_segment(2, 6, 22, 6, 2.4), rgb)
    return c


LAYOUT["netda/wave_show.png"] = lambda: traffic_wave(TEXT)
LAYOUT["netda/wave_pause.png"] = lambda: traffic_wave(ACCENT_LT)
LAYOUT["netda/traf_send.png"] = lambda: traffic_legend((0x00, 0xFF, 0x00))
LAYOUT["netda/traf_receive.png"] = lambda: traffic_legend((0xFF, 0xFF, 0x00))
LAYOUT["eventset/handle_dis.png"] = lambda: linkage_gear(DISABLED)
LAYOUT["eventset/handle_bg.png"] = gear_plate
# The areas' frames: yellow, green, blue and light grey.
for _name, _rgb in (("yellow", (0xFF, 0xFF, 0x00)), ("green", (0x00, 0xFF, 0x00)),
                    ("blue", (0x00, 0x00, 0xFF)), ("magenta", (0xC0, 0xC0, 0xC0))):
    LAYOUT["motionset/%s.png" % _name] = (lambda rgb: lambda: swatch(rgb))(_rgb)


# ---- The smart detection page's draw buttons: a line, a four-point region
# and a cross that deletes, over a plate that lights up under the pointer.
def draw_glyph(kind, color):
    c = Canvas(24, 24)
    if kind == "line":
        c.shape(sd_polyline([(4, 19), (20, 5)], 2.0), color)
        c.shape(sd_circle(4, 19, 2.4), color)
        c.shape(sd_circle(20, 5, 2.4), color)
    elif kind == "rect":
        c.shape(sd_polyline([(5, 6), (19, 4), (20, 19), (4, 17), (5, 6)], 1.6), color)
        for x, y in ((5, 6), (19, 4), (20, 19), (4, 17)):
            c.shape(sd_circle(x, y, 2.0), color)
    else:
        c.shape(sd_polyline([(6, 6), (18, 18)], 2.2), color)
        c.shape(sd_polyline([(18, 6), (6, 18)], 2.2), color)
    return c


def draw_plate(color):
    c = Canvas(28, 28)
    c.shape(sd_rrect(0.5, 0.5, 27.5, 27.5, 4), color)
    return c


for _kind in ("line", "rect", "delall"):
    LAYOUT["vcadetectionset/draw_%s.png" % _kind] = (lambda k: lambda: draw_glyph(k, TEXT))(_kind)
    LAYOUT["vcadetectionset/draw_%s_dis.png" % _kind] = (
        lambda k: lambda: draw_glyph(k, DISABLED))(_kind)
LAYOUT["vcadetectionset/draw_bg_normal.png"] = lambda: draw_plate(CTRL)
LAYOUT["vcadetectionset/draw_bg_hover.png"] = lambda: draw_plate(ACCENT)
LAYOUT["vcadetectionset/draw_bg_disable.png"] = lambda: draw_plate(DIS_FILL)


# ---- Pictures of the other menu frames' entries, drawn like the camera
# menu's: 28 x 28 line glyphs, dimmed when normal, in the accent when selected.
CUT = (0x1E, 0x22, 0x27)


def disk(c, x0, y0, x1, y1, color):
    c.shape(sd_subtract(sd_rrect(x0, y0, x1, y1, 2.5), sd_rrect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 1.5)),
            color)
    c.shape(sd_circle(x1 - 5, (y0 + y1) / 2, 1.6), color)


def page(c, color):
    c.shape(sd_polyline([(17, 3), (6, 3), (6, 25), (22, 25), (22, 8), (17, 3), (17, 8), (22, 8)],
                        1.8), color)


def person(c, cx, top, s, color):
    c.shape(sd_circle(cx, top + 3.8 * s, 3.8 * s), color)
    c.shape(sd_subtract(sd_circle(cx, top + 17 * s, 7.5 * s), sd_rrect(0, top + 17 * s, 28, 28, 0)),
            color)


def bell(c, color):
    c.shape(sd_polygon([(14, 3.5), (19.5, 7), (20.5, 18), (24, 21), (4, 21), (7.5, 18), (8.5, 7)]),
            color)
    c.shape(sd_circle(14, 23.5, 2.4), color)


def calendar(c, color, mark=None):
    outline(c, 4, 6, 24, 24, color)
    c.rect(4, 6, 20, 4, color)
    c.shape(sd_segment(9, 3, 9, 8, 1.8), color)
    c.shape(sd_segment(19, 3, 19, 8, 1.8), color)
    if mark == "grid":
        for x in (8, 13, 18):
            for y in (13, 18):
                c.rect(x, y, 3, 3, color)
    elif mark == "star":
        pts = []
        for i in range(10):
            a = math.radians(-90 + 36 * i)
            r = 5 if i % 2 == 0 else 2.2
            pts.append((14 + r * math.cos(a), 16.5 + r * math.sin(a)))
        c.shape(sd_polygon(pts), color)


def gear(c, cx, cy, r, color):
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r if i % 2 == 0 else r * 0.72
        teeth.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.shape(sd_subtract(sd_polygon(teeth), sd_circle(cx, cy, r * 0.35)), color)


def frame_glyph(kind, color):
    if kind in ("motion", "diagnosis"):
        return menu_glyph(kind, color)
    if kind in ("record", "list", "quicknet"):
        return rightmenu_glyph(kind, color)
    c = Canvas(28, 28)
    if kind == "export":
        disk(c, 3, 15, 25, 25, color)
        c.shape(sd_segment(14, 2, 14, 10, 2), color)
        triangle(c, 9, 8, 10, "down", color)
    elif kind == "event":
        c.shape(sd_polygon([(16, 2), (6, 16), (13, 16), (11, 26), (22, 11), (15, 11)]), color)
    elif kind == "picture":
        outline(c, 3, 5, 25, 23, color)
        c.shape(sd_polygon([(6, 20), (12, 12), (16, 17), (19, 14), (23, 20)]), color)
        c.shape(sd_circle(19, 9.5, 2), color)
    elif kind == "face":
        c.shape(sd_ring(14, 14, 10, 1.8), color)
        c.shape(sd_circle(10.5, 11.5, 1.6), color)
        c.shape(sd_circle(17.5, 11.5, 1.6), color)
        c.shape(sd_subtract(sd_ring(14, 14, 6, 1.6), sd_rrect(0, 0, 28, 16, 0)), color)
    elif kind == "plate":
        outline(c, 2, 8, 26, 20, color)
        for x in (6, 11, 16, 21):
            c.shape(sd_segment(x, 12, x, 16, 1.8), color)
    elif kind == "traffic":
        person(c, 10, 4, 1.0, color)
        person(c, 19, 7, 0.8, color)
    elif kind == "heatmap":
        c.shape(sd_ring(14, 14, 10.5, 1.6), color)
        c.shape(sd_ring(14, 14, 6.5, 1.6), color)
        c.shape(sd_circle(14, 14, 2.8), color)
    elif kind == "snapshot":
        c.shape(sd_subtract(sd_rrect(3, 8, 25, 23, 3), sd_circle(14, 15.5, 5.5)), color)
        c.shape(sd_circle(14, 15.5, 3), color)
        c.rect(9, 5, 10, 4, color)
    elif kind == "alarm":
        bell(c, color)
    elif kind == "disk":
        disk(c, 3, 8, 25, 20, color)
    elif kind == "diskmode":
        disk(c, 3, 3, 25, 13, color)
        c.shape(sd_segment(5, 19, 23, 19, 1.6), color)
        c.shape(sd_circle(10, 19, 2.6), color)
        c.shape(sd_segment(5, 24.5, 23, 24.5, 1.6), color)
        c.shape(sd_circle(18, 24.5, 2.6), color)
    elif kind == "raid":
        for y in (3, 11, 19):
            disk(c, 4, y, 24, y + 7, color)
    elif kind == "schedule":
        calendar(c, color, "grid")
    elif kind == "encode":
        outline(c, 3, 5, 25, 23, color)
        for y in (8, 14, 20):
            c.rect(5, y - 1, 2, 2, color)
            c.rect(21, y - 1, 2, 2, color)
        c.shape(sd_polygon([(11, 10), (18, 14), (11, 18)]), color)
    elif kind == "advance":
        gear(c, 14, 14, 11, color)
    elif kind == "holiday":
        calendar(c, color, "star")
    elif kind == "display":
        monitor(c, 3, 4, 25, 19, color)
    elif kind == "network":
        for x, y in ((14, 5), (6, 22), (22, 22)):
            c.shape(sd_rrect(x - 3.5, y - 3, x + 3.5, y + 3, 1), color)
        c.shape(sd_polyline([(14, 8), (14, 14), (6, 14), (6, 19)], 1.6), color)
        c.shape(sd_segment(14, 14, 22, 14, 1.6), color)
        c.shape(sd_segment(22, 14, 22, 19, 1.6), color)
    elif kind == "wifi":
        for r in (5.5, 11, 16.5):
            c.shape(lambda px, py, r=r: max(abs(math.hypot(px - 14, py - 23) - r) - 1,
                                            (py - 23) + abs(px - 14) * 0.9), color)
        c.shape(sd_circle(14, 23, 2.2), color)
    elif kind == "serial":
        c.shape(sd_subtract(sd_polygon([(2, 8), (26, 8), (22, 21), (6, 21)]),
                            sd_polygon([(4.5, 10), (23.5, 10), (20.5, 19), (7.5, 19)])), color)
        for x in (9, 14, 19):
            c.shape(sd_circle(x, 13, 1.3), color)
        for x in (11.5, 16.5):
            c.shape(sd_circle(x, 16.5, 1.3), color)
    elif kind == "preview":
        split_grid(c, 2, color)
    elif kind == "exception":
        c.shape(sd_subtract(sd_polygon([(14, 2.5), (26, 24), (2, 24)]),
                            sd_polygon([(14, 7), (22.3, 22), (5.7, 22)])), color)
        c.shape(sd_segment(14, 11, 14, 16.5, 2), color)
        c.shape(sd_circle(14, 19.5, 1.3), color)
    elif kind == "user":
        person(c, 14, 3, 1.25, color)
    elif kind == "hotspare":
        disk(c, 2, 4, 18, 13, color)
        disk(c, 10, 15, 26, 24, color)
        c.shape(sd_polyline([(5, 16), (5, 21), (8, 21)], 1.6), color)
        c.shape(sd_polyline([(23, 12), (23, 7), (20, 7)], 1.6), color)
    elif kind == "pos":
        c.shape(sd_subtract(sd_polygon([(6, 3), (22, 3), (22, 25), (19, 23), (16.5, 25), (14, 23),
                                        (11.5, 25), (9, 23), (6, 25)]),
                            sd_rrect(8, 5, 20, 21, 0)), color)
        for y in (9, 13, 17):
            c.shape(sd_segment(10, y, 18, y, 1.4), color)
    elif kind == "atm":
        outline(c, 2, 6, 26, 22, color)
        c.rect(3, 10, 22, 3, color)
        c.shape(sd_segment(6, 18, 12, 18, 1.6), color)
    elif kind == "info":
        c.shape(sd_ring(14, 14, 11, 1.8), color)
        info_glyph(c, 14, 14, 11, color)
    elif kind == "config":
        page(c, color)
        for y in (13, 17, 21):
            c.shape(sd_segment(10, y, 18, y, 1.4), color)
    elif kind == "upgrade":
        c.shape(sd_ring(14, 14, 11, 1.8), color)
        c.shape(sd_segment(14, 20, 14, 10, 2), color)
        triangle(c, 9, 6, 10, "up", color)
    elif kind == "default":
        c.shape(sd_subtract(sd_ring(14, 15, 9.5, 2), sd_polygon([(14, 15), (4, 0), (14, 0)])), color)
        triangle(c, 8, 1.5, 8, "left", color)
    elif kind == "diskcheck":
        disk(c, 2, 4, 22, 14, color)
        tick(c, 11, 13, 14, color, 2.2)
    return c


for _section, _pairs in (
        ("exportmenu", (("genexport", "export"), ("eventexport", "event"),
                        ("picexport", "picture"))),
        ("vcasearchmenu", (("vcasearch_bh", "motion"), ("vcasearch_face", "face"),
                           ("vcasearch_plate", "plate"), ("vcasearch_traffic", "traffic"),
                           ("vcasearch_heatmap", "heatmap"))),
        ("manualmenu", (("manualrec", "record"), ("manualpic", "snapshot"),
                        ("manualalarm", "alarm"), ("manualdiagnosis", "diagnosis"))),
        ("diskmenu", (("disk_base", "disk"), ("disk_advance", "diskmode"), ("disk_raid", "raid"))),
        ("recordmenu", (("schedule", "schedule"), ("encode", "encode"), ("advance", "advance"),
                        ("holiday", "holiday"))),
        ("systemmenu", (("displayconfig", "display"), ("networkconfig", "network"),
                        ("wificonfig", "wifi"), ("alarmconfig", "alarm"), ("232config", "serial"),
                        ("previewconfig", "preview"), ("exception", "exception"),
                        ("userconfig", "user"), ("hotspare", "hotspare"), ("posconfig", "pos"),
                        ("atmconfig", "atm"))),
        ("maintenancemenu", (("sysinfo", "info"), ("log", "list"), ("config", "config"),
                             ("upgrade", "upgrade"), ("default", "default"), ("netda", "quicknet"),
                             ("disk_smart", "diskcheck")))):
    for _name, _kind in _pairs:
        LAYOUT["%s/%s.png" % (_section, _name)] = (lambda k: lambda: frame_glyph(k, TEXT_DIM))(_kind)
        LAYOUT["%s/%s_sel.png" % (_section, _name)] = \
            (lambda k: lambda: frame_glyph(k, ACCENT_LT))(_kind)


# ---- Icons: 32 x 32 and 16 x 16 images.
def icon_image(kind, s):
    c = Canvas(s, s)
    m = s / 32.0
    if kind == "application":
        c.shape(sd_rrect(1 * m, 1 * m, 31 * m, 31 * m, 6 * m), ACCENT_DK)
        c.shape(sd_ring(16 * m, 16 * m, 8 * m, 3 * m), WHITE)
        c.shape(sd_circle(16 * m, 16 * m, 3 * m), ACCENT_LT)
    elif kind == "error":
        c.shape(sd_circle(16 * m, 16 * m, 14.5 * m), RED)
        cross(c, 0, 0, s, WHITE, 3.2 * m, 0.32)
    elif kind == "question":
        c.shape(sd_circle(16 * m, 16 * m, 14.5 * m), ACCENT)
        pts = [(11.5, 12.5)]
        for i in range(0, 181, 20):
            a = math.radians(180 + i)
            pts.append((16 + 4.5 * math.cos(a), 12.5 + 4.5 * math.sin(a)))
        pts += [(16, 17.5), (16, 19.5)]
        c.shape(sd_polyline([(x * m, y * m) for x, y in pts[1:]], 3 * m), WHITE)
        c.shape(sd_circle(16 * m, 24.5 * m, 1.9 * m), WHITE)
    elif kind == "warning":
        c.shape(sd_polygon([(16 * m, 2 * m), (31 * m, 29 * m), (1 * m, 29 * m)]), AMBER)
        c.shape(sd_segment(16 * m, 11 * m, 16 * m, 20 * m, 3.2 * m), (0x1E, 0x22, 0x27))
        c.shape(sd_circle(16 * m, 24.5 * m, 1.9 * m), (0x1E, 0x22, 0x27))
    elif kind == "information":
        c.shape(sd_circle(16 * m, 16 * m, 14.5 * m), ACCENT)
        info_glyph(c, 16 * m, 16 * m, 14.5 * m, WHITE)
    return c


ICONS = {
    "application.ico": "application",
    "error.ico": "error",
    "question.ico": "question",
    "warning.ico": "warning",
    "information.ico": "information",
}


# ---- File writers.
def write_png(path, canvas, key=None, matte=None):
    """RGBA, or RGB when nothing is transparent. With a key colour the picture
    becomes opaque: clear pixels take the key, edges are blended on matte."""
    data = canvas.rgba()
    opaque = all(data[i] == 255 for i in range(3, len(data), 4))
    if key is not None:
        flat = bytearray()
        for i in range(0, len(data), 4):
            a = data[i + 3] / 255.0
            if a < 0.25:
                flat += bytes(key)
            else:
                flat += bytes(int(round(data[i + j] * a + matte[j] * (1 - a))) for j in range(3))
        data, opaque = bytes(flat), True
    elif opaque:
        data = bytes(b for i, b in enumerate(data) if i % 4 != 3)
    channels = 3 if opaque else 4
    raw = bytearray()
    stride = canvas.w * channels
    for y in range(canvas.h):
        raw.append(0)
        raw += data[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8,
                                      2 if opaque else 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    write_file(path, png)


def icon_pixels(canvas):
    """(palette, indexes, mask) of an icon image: edges blended on the dialog
    background, at most 256 colours, mask bit 1 where the screen shows."""
    colours, mask = [], []
    for p in canvas.px:
        a = p[3]
        if a < 0.5:
            colours.append((0, 0, 0))
            mask.append(1)
        else:
            colours.append(tuple(int(round(p[i] * a + DIALOG[i] * (1 - a))) for i in range(3)))
            mask.append(0)
    shift = 0
    while True:
        q = [tuple((v >> shift) << shift for v in c) for c in colours]
        palette = sorted(set(q) | {(0, 0, 0)})
        if len(palette) <= 256:
            break
        shift += 1
    index = {c: i for i, c in enumerate(palette)}
    return palette, [index[c] for c in q], mask


def ico_image(canvas):
    w, h = canvas.w, canvas.h
    palette, indexes, mask = icon_pixels(canvas)
    palette += [(0, 0, 0)] * (256 - len(palette))
    xor_row = (w + 3) & ~3
    and_row = ((w + 31) // 32) * 4
    body = bytearray(struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0,
                                 (xor_row + and_row) * h, 0, 0, 256, 0))
    for r, g, b in palette:
        body += bytes((b, g, r, 0))
    for y in range(h - 1, -1, -1):
        row = bytes(indexes[y * w:(y + 1) * w])
        body += row + b"\0" * (xor_row - w)
    for y in range(h - 1, -1, -1):
        bits = bytearray(and_row)
        for x in range(w):
            if mask[y * w + x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        body += bits
    return bytes(body)


def write_ico(path, kind):
    images = [ico_image(icon_image(kind, s)) for s in (32, 16)]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, img in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 8, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    write_file(path, bytes(out))


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# ---- What the configuration names.
def section_keys(path, section):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    current, keys = None, []
    for line in text.splitlines():
        kind, a, b = layout_model.parse_line(line)
        if kind == "section":
            current = a
        elif kind == "key" and current == section:
            keys.append((a, b))
    return keys


def fail(msg):
    sys.stderr.write("gen_bitmaps: %s\n" % msg)
    sys.exit(1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bitmapinfo", required=True)
    ap.add_argument("--iconinfo", required=True)
    ap.add_argument("--layout", required=True, help="res/layout")
    ap.add_argument("--out", required=True, help="the resource tree (zaduvRes)")
    ap.add_argument("--stamp", required=True)
    args = ap.parse_args()

    # Stock and system bitmaps: every key of "bitmapinfo" but the path and the count.
    bitmaps = {}
    for key, value in section_keys(args.bitmapinfo, "bitmapinfo"):
        if key in ("bitmappath", "bitmapnumber") or value == "none":
            continue
        stem = os.path.splitext(os.path.basename(value))[0]
        if key in STOCK:
            if value != "stock/%s.png" % key:
                fail("%s: the stock bitmap %s is drawn as stock/%s.png" % (args.bitmapinfo, key, key))
            bitmaps[value] = (STOCK[key], None)
        elif key.startswith("bitmap") and key[6:].isdigit() and value.startswith("system/") \
                and stem in SYSTEM:
            bitmaps[value] = SYSTEM[stem]
        else:
            fail("%s: nothing draws %s=%s" % (args.bitmapinfo, key, value))
    missing = sorted(set(STOCK) - {k for k, _ in section_keys(args.bitmapinfo, "bitmapinfo")})
    if missing:
        fail("%s: stock bitmaps without a key: %s" % (args.bitmapinfo, ", ".join(missing)))

    # Pictures named by the layout windows' bitmap lines.
    prefix = "../guiRes/zaduvRes/bmp/"
    layout = {}
    for name in sorted(os.listdir(args.layout)):
        if not name.endswith(".cfg") or name in ("menuinfo.cfg", "global_defines.cfg"):
            continue
        try:
            _, keys = layout_model.read_window_file(os.path.join(args.layout, name))
        except layout_model.LayoutError as e:
            fail(str(e))
        after = False
        for key, value in keys:
            if key == "bmpnumber":
                after = True
            elif after:
                rel = value[len(prefix):] if value.startswith(prefix) else None
                if rel not in LAYOUT:
                    fail("%s: nothing draws %s=%s" % (name, key, value))
                layout[rel] = LAYOUT[rel]

    icons = {}
    for key, value in section_keys(args.iconinfo, "iconinfo"):
        if key in ("iconpath", "iconnumber"):
            continue
        if value not in ICONS:
            fail("%s: nothing draws %s=%s" % (args.iconinfo, key, value))
        icons[value] = ICONS[value]

    bmp_dir = os.path.join(args.out, "bmp")
    for rel, (draw, matte) in sorted(bitmaps.items()):
        write_png(os.path.join(bmp_dir, rel), draw(), KEY if matte else None, matte)
    for rel, draw in sorted(layout.items()):
        write_png(os.path.join(bmp_dir, rel), draw())
    for rel, kind in sorted(icons.items()):
        write_ico(os.path.join(args.out, "icon", rel), kind)
    write_file(args.stamp, b"")


if __name__ == "__main__":
    main()
