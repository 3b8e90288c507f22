#!/usr/bin/env python3
"""Draws Scrivlet's toolbar strips and program icon.

Writes app/resources/toolbar128.png (seven 32 x 32 images), toolbar136.png
(seven 16 x 15 images), the same pictures as vector drawings (toolbar128.svg,
toolbar136.svg) and rendered from them at twice the size (toolbar128@2x.png,
toolbar136@2x.png), scrivlet.svg and scrivlet-<size>.png for the hicolor
sizes. Apart from rsvg-convert for the @2x strips only the standard library is
used; the build itself uses the committed files and needs no image tools.

    python3 tools/make-art.py [output folder]
"""
import math
import os
import struct
import subprocess
import sys
import zlib

# ---------------------------------------------------------------- PNG output


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type None
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ------------------------------------------------------------- shape tests


def seg_dist2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return ex * ex + ey * ey


class Capsule:
    """A thick line with round ends."""

    def __init__(self, a, b, width):
        self.a, self.b, self.r = a, b, width / 2.0
        self.bbox = (min(a[0], b[0]) - self.r, min(a[1], b[1]) - self.r,
                     max(a[0], b[0]) + self.r, max(a[1], b[1]) + self.r)

    def inside(self, x, y):
        return seg_dist2(x, y, *self.a, *self.b) <= self.r * self.r


class Polyline:
    def __init__(self, points, width):
        self.parts = [Capsule(points[i], points[i + 1], width) for i in range(len(points) - 1)]
        self.bbox = (min(p.bbox[0] for p in self.parts), min(p.bbox[1] for p in self.parts),
                     max(p.bbox[2] for p in self.parts), max(p.bbox[3] for p in self.parts))

    def inside(self, x, y):
        for p in self.parts:
            b = p.bbox
            if b[0] <= x <= b[2] and b[1] <= y <= b[3] and p.inside(x, y):
                return True
        return False


class RoundRect:
    def __init__(self, x0, y0, x1, y1, radius):
        self.box, self.rad = (x0, y0, x1, y1), radius
        self.bbox = self.box

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + self.rad), x1 - self.rad)
        cy = min(max(y, y0 + self.rad), y1 - self.rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= self.rad ** 2


class Polygon:
    def __init__(self, points):
        self.pts = points
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        hit, n = False, len(self.pts)
        for i in range(n):
            (ax, ay), (bx, by) = self.pts[i], self.pts[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit


class Ring:
    """Band between two radii, limited to angles a0..a1 (degrees, y down)."""

    def __init__(self, cx, cy, r0, r1, a0, a1):
        self.c, self.r0, self.r1, self.a0, self.a1 = (cx, cy), r0, r1, a0, a1
        self.bbox = (cx - r1, cy - r1, cx + r1, cy + r1)

    def inside(self, x, y):
        dx, dy = x - self.c[0], y - self.c[1]
        d = math.hypot(dx, dy)
        if not (self.r0 <= d <= self.r1):
            return False
        a = math.degrees(math.atan2(dy, dx)) % 360
        return self.a0 <= a <= self.a1 if self.a0 <= self.a1 else (a >= self.a0 or a <= self.a1)


def in_bbox(shape, x, y):
    b = shape.bbox
    return b[0] <= x <= b[2] and b[1] <= y <= b[3]


# ------------------------------------------------------- toolbar pixel art

# The sixteen colours of a 4-bit bitmap; None is the transparent background.
PALETTE = {
    "black": (0, 0, 0), "maroon": (128, 0, 0), "green": (0, 128, 0), "olive": (128, 128, 0),
    "navy": (0, 0, 128), "purple": (128, 0, 128), "teal": (0, 128, 128), "silver": (192, 192, 192),
    "gray": (128, 128, 128), "red": (255, 0, 0), "lime": (0, 255, 0), "yellow": (255, 255, 0),
    "blue": (0, 0, 255), "magenta": (255, 0, 255), "aqua": (0, 255, 255), "white": (255, 255, 255),
}


class Pixmap:
    """A hard-edged picture in palette colours: a pixel belongs to a shape when
    its centre does, so nothing is blurred at 16 x 15."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def mask(self, shape):
        return {(x, y) for y in range(self.h) for x in range(self.w)
                if in_bbox(shape, x + 0.5, y + 0.5) and shape.inside(x + 0.5, y + 0.5)}

    def paint(self, cells, colour):
        for x, y in cells:
            self.px[y][x] = colour

    def draw(self, shape, colour, outline="black"):
        """Fills a shape with a one-pixel outline around it; returns the filled
        cells, for fill() to stay within."""
        cells = self.mask(shape)
        if outline:
            ring = {(x + dx, y + dy) for x, y in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
            self.paint({(x, y) for x, y in ring - cells if 0 <= x < self.w and 0 <= y < self.h}, outline)
        self.paint(cells, colour)
        return cells

    def fill(self, shape, colour, within=None):
        cells = self.mask(shape)
        self.paint(cells & within if within is not None else cells, colour)


def pen_frame(tip, end):
    """Maps (u along the pen from its tip, v across it) to picture coordinates."""
    dx, dy = end[0] - tip[0], end[1] - tip[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    return length, lambda u, v: (tip[0] + u * ux - v * uy, tip[1] + u * uy + v * ux)


def draw_pen16(pm, body, shade, cap, pencil=False):
    """The pen at 16 x 15, placed pixel by pixel along a 45 degree diagonal:
    p = x + y runs across the pen, q = x - y along it from the point (-12)."""
    for y in range(pm.h):
        for x in range(pm.w):
            p, q = x + y, x - y
            start = {14: -12, 13: -9, 15: -9, 12: -6, 16: -6}.get(p)
            if start is None or not start <= q <= 10 - (p % 2):
                continue
            if q <= -11:
                c = "black"
            elif q <= -8:
                c = "white" if pencil else "silver"
            elif q <= 4:
                c = shade if p >= 15 else body
            elif pencil:
                c = "silver" if q <= 6 else cap
            else:
                c = "silver" if (p == 13 and 5 <= q <= 8) else cap
            pm.px[y][x] = c
    filled = {(x, y) for y in range(pm.h) for x in range(pm.w) if pm.px[y][x]}
    for x, y in filled:
        if x - y <= -11:
            continue  # the bare point, no outline around it
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < pm.w and 0 <= ny < pm.h and (nx, ny) not in filled:
                pm.px[ny][nx] = "black"


def draw_pen(pm, s, body, shade, cap, pencil=False):
    """A pen lying from the lower left (its point) to the upper right.
    s is the scale: 1 for 16 x 15, 2 for 32 x 32."""
    length, at = pen_frame((1.0 * s, pm.h - 1.0 * s), (pm.w - 1.8 * s, 2.0 * s))
    half = 2.0 * s
    cone = 4.2 * s

    def band(u0, u1, v0, v1):
        return Polygon([at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)])

    def point(u1, w):
        return Polygon([at(-1, 0), at(u1, -w), at(u1, w)])

    # The outline first, as one piece, then the parts inside it.
    whole = Polygon([at(0, 0), at(cone, -half), at(length, -half), at(length, half), at(cone, half)])
    cells = pm.draw(whole, body)
    pm.fill(band(cone, length, half * 0.25, half + 1), shade, cells)
    pm.fill(point(cone, half + 1), "white" if pencil else "silver", cells)
    pm.fill(point(cone * 0.45, half * 0.5), "black", cells)
    if pencil:
        pm.fill(band(length - 2.6 * s, length - 1.3 * s, -half - 1, half + 1), "silver", cells)
        pm.fill(band(length - 1.3 * s, length + 1, -half - 1, half + 1), cap, cells)
    else:
        pm.fill(band(length - 3.4 * s, length + 1, -half - 1, half + 1), cap, cells)
        # The clip on the cap.
        pm.fill(band(length - 3.4 * s, length - 0.5 * s, -half * 0.55, -half * 0.05), "silver", cells)


def draw_undo(pm, s):
    """A curved arrow: a half turn on the right that comes back pointing left."""
    cx, cy = 9.0 * s, pm.h / 2 + 1.0 * s
    r1 = 5.5 * s
    r0 = r1 - 2.8 * s
    mid = (r0 + r1) / 2
    pm.draw(Ring(cx, cy, r0, r1, 270, 125), "blue")
    hy = cy - mid
    head = Polygon([(cx - 4.6 * s, hy), (cx + 0.4 * s, hy - 3.2 * s), (cx + 0.4 * s, hy + 3.2 * s)])
    pm.draw(head, "blue")
    # Close the seam between the arc and the head.
    pm.fill(Polygon([(cx - 0.6 * s, hy - 1.25 * s), (cx + 1.2 * s, hy - 1.25 * s),
                     (cx + 1.2 * s, hy + 1.25 * s), (cx - 0.6 * s, hy + 1.25 * s)]), "blue")


def draw_auto_scroll(pm, s):
    """A ruled sheet with an arrow pointing down beside it."""
    sheet = (1.0 * s, 0.5 * s, 10.5 * s, pm.h - 0.6 * s)
    cells = pm.draw(Polygon([(sheet[0], sheet[1]), (sheet[2], sheet[1]),
                             (sheet[2], sheet[3]), (sheet[0], sheet[3])]), "white")
    step = 3 if s == 1 else 5
    x0, x1 = int(sheet[0]) + 2, int(sheet[2]) - 1
    for y in range(int(3 * s), int(sheet[3]) - 1, step):
        pm.fill(Polygon([(x0, y), (x1, y), (x1, y + 1), (x0, y + 1)]), "gray", cells)
    ax = 11.6 * s
    shaft = Polygon([(ax - 1.1 * s, 1.0 * s), (ax + 1.1 * s, 1.0 * s),
                     (ax + 1.1 * s, 8.0 * s), (ax - 1.1 * s, 8.0 * s)])
    head = Polygon([(ax - 3.5 * s, 7.6 * s), (ax + 3.5 * s, 7.6 * s), (ax, 12.0 * s)])
    pm.draw(shaft, "green")
    pm.draw(head, "green")
    pm.fill(Polygon([(ax - 1.1 * s, 6.5 * s), (ax + 1.1 * s, 6.5 * s),
                     (ax + 1.1 * s, 8.6 * s), (ax - 1.1 * s, 8.6 * s)]), "green")


def draw_select(pm, s):
    """A dashed lasso around a short stroke of ink."""
    cx, cy = pm.w / 2, pm.h / 2
    r1 = min(pm.w, pm.h) / 2 - 0.3 * s
    r0 = r1 - 1.4 * s
    for a in range(0, 360, 45):
        pm.draw(Ring(cx, cy, r0, r1, a, (a + 26) % 360), "black", outline=None)
    pm.draw(Capsule((cx - 2.6 * s, cy + 1.6 * s), (cx + 2.6 * s, cy - 1.6 * s), 1.6 * s), "blue", outline=None)


def draw_eraser(pm, s):
    """A rubber lying aslant, its red end rubbing on the paper at the lower
    left, where a short stroke of ink is half gone."""
    length, at = pen_frame((2.2 * s, pm.h - 4.2 * s), (pm.w - 1.2 * s, 3.2 * s))
    half = 2.9 * s
    cells = pm.draw(Polygon([at(0, -half), at(length, -half), at(length, half), at(0, half)]), "blue")
    split = length * 0.42
    pm.fill(Polygon([at(-1, -half - 1), at(split, -half - 1), at(split, half + 1), at(-1, half + 1)]), "red", cells)
    pm.fill(Polygon([at(split, -half - 1), at(split + 0.9 * s, -half - 1), at(split + 0.9 * s, half + 1),
                     at(split, half + 1)]), "white", cells)
    y = pm.h - 1.2 * s
    pm.draw(Capsule((0.6 * s, y), (4.0 * s, y), 1.0 * s), "navy", outline=None)


def toolbar_drawings(s, pen):
    """The seven pictures of a strip, in button order."""
    return (lambda pm: pen(pm, "blue", "navy", "navy"),
            lambda pm: pen(pm, "red", "maroon", "maroon"),
            lambda pm: pen(pm, "yellow", "olive", "red", pencil=True),
            lambda pm: draw_select(pm, s),
            lambda pm: draw_eraser(pm, s),
            lambda pm: draw_undo(pm, s),
            lambda pm: draw_auto_scroll(pm, s))


def toolbar_strip(w, h, s):
    images = []
    pen = draw_pen16 if s == 1 else (lambda pm, *a, **k: draw_pen(pm, s, *a, **k))
    for draw in toolbar_drawings(s, pen):
        pm = Pixmap(w, h)
        draw(pm)
        images.append(pm)
    rows = []
    for y in range(h):
        row = []
        for pm in images:
            for c in pm.px[y]:
                row.append(PALETTE[c] + (255,) if c else (0, 0, 0, 0))
        rows.append(row)
    return rows


# ------------------------------------------------ toolbar pictures as vectors


class SvgImage:
    """The toolbar drawings as SVG, for screens of more than one device pixel
    per pixel. Units are the pixels of the 1x picture; the outline is one
    unit wide as there. Edges that run along an axis are moved to the nearest
    half unit, so that at twice the size they fall on whole pixels and stay
    sharp instead of smearing over two."""

    def __init__(self, w, h, ids):
        self.w, self.h = w, h
        self.ids = ids  # a shared counter, so clip ids stay unique in a strip
        self.defs, self.body = [], []

    def path(self, shape):
        if isinstance(shape, Polygon):
            pts = [list(p) for p in shape.pts]
            n = len(pts)
            for i in range(n):
                a, b = pts[i], pts[(i + 1) % n]
                for k in (0, 1):
                    if abs(a[k] - b[k]) < 1e-9:
                        a[k] = b[k] = round(a[k] * 2) / 2
            return "M" + " L".join("%g,%g" % (round(x, 3), round(y, 3)) for x, y in pts) + " Z"
        if isinstance(shape, Capsule):
            (ax, ay), (bx, by), r = shape.a, shape.b, shape.r
            length = math.hypot(bx - ax, by - ay)
            nx, ny = (-(by - ay) / length * r, (bx - ax) / length * r) if length else (0.0, r)

            def pt(x, y):
                return "%g,%g" % (round(x, 3), round(y, 3))
            return (f"M{pt(ax + nx, ay + ny)} L{pt(bx + nx, by + ny)} A{r:g},{r:g} 0 0 0 {pt(bx - nx, by - ny)}"
                    f" L{pt(ax - nx, ay - ny)} A{r:g},{r:g} 0 0 0 {pt(ax + nx, ay + ny)} Z")
        if isinstance(shape, Ring):
            (cx, cy), r0, r1 = shape.c, shape.r0, shape.r1
            span = (shape.a1 - shape.a0) % 360
            large = 1 if span > 180 else 0

            def at(r, a):
                t = math.radians(a)
                return "%g,%g" % (round(cx + r * math.cos(t), 3), round(cy + r * math.sin(t), 3))
            return (f"M{at(r1, shape.a0)} A{r1:g},{r1:g} 0 {large} 1 {at(r1, shape.a1)}"
                    f" L{at(r0, shape.a1)} A{r0:g},{r0:g} 0 {large} 0 {at(r0, shape.a0)} Z")
        raise TypeError(type(shape).__name__)

    def draw(self, shape, colour, outline="black"):
        """Returns the id of a clip path of the filled shape, for fill()."""
        d = self.path(shape)
        if outline:
            rgb = hexc(PALETTE[outline])
            self.body.append(f'<path d="{d}" fill="{rgb}" stroke="{rgb}" stroke-width="2" '
                             'stroke-linejoin="round"/>')
        self.body.append(f'<path d="{d}" fill="{hexc(PALETTE[colour])}"/>')
        self.ids[0] += 1
        clip = f"c{self.ids[0]}"
        self.defs.append(f'<clipPath id="{clip}"><path d="{d}"/></clipPath>')
        return clip

    def fill(self, shape, colour, within=None):
        clip = f' clip-path="url(#{within})"' if within is not None else ""
        self.body.append(f'<path d="{self.path(shape)}" fill="{hexc(PALETTE[colour])}"{clip}/>')


def toolbar_svg(w, h, s):
    """A strip of the seven pictures; each is drawn in a viewport of its own,
    which keeps outlines from reaching into the next one."""
    ids = [0]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{7 * w}" height="{h}" viewBox="0 0 {7 * w} {h}">']
    # Every size draws the pens from their outline; the hand-placed 16 x 15
    # pens exist only as pixels.
    for i, draw in enumerate(toolbar_drawings(s, lambda pm, *a, **k: draw_pen(pm, s, *a, **k))):
        image = SvgImage(w, h, ids)
        draw(image)
        out.append(f'  <svg x="{i * w}" y="0" width="{w}" height="{h}" viewBox="0 0 {w} {h}">')
        if image.defs:
            out.append("    <defs>" + "".join(image.defs) + "</defs>")
        out += ["    " + e for e in image.body]
        out.append("  </svg>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


# ------------------------------------------------------------ program icon

SHEET, SHEET_EDGE = (251, 251, 244), (96, 100, 110)
RULE, MARGIN = (140, 176, 224), (222, 106, 106)
INK = (28, 58, 150)
PEN_BODY, PEN_SHADE, PEN_CAP, PEN_NIB = (52, 98, 196), (34, 70, 150), (30, 40, 70), (200, 204, 212)


def handwriting(loops=3.5, n=90):
    """A looped line like cursive writing, ending at the pen's point. Small
    icons get fewer, wider loops so they do not fill in."""
    pts = []
    for i in range(n + 1):
        t = i / n
        x = 66 + 104 * t - (11 if loops >= 3 else 18) * math.sin(2 * math.pi * loops * t)
        y = 150 - 17 * math.cos(2 * math.pi * loops * t) + 6 * t
        pts.append((x, y))
    return pts


def pen_shapes():
    tip, end = (172, 162), (242, 74)
    length, at = pen_frame(tip, end)
    half, cone = 13, 30
    return [
        (Polygon([at(0, 0), at(cone, -half - 3), at(length, -half - 3), at(length, half + 3),
                  at(cone, half + 3)]), PEN_CAP),
        (Polygon([at(2.5, 0), at(cone, -half), at(cone, half)]), PEN_NIB),
        (Polygon([at(cone, -half), at(length - 3, -half), at(length - 3, half), at(cone, half)]), PEN_BODY),
        (Polygon([at(cone, 0), at(length - 3, 0), at(length - 3, half), at(cone, half)]), PEN_SHADE),
        (Polygon([at(length - 34, -half), at(length - 3, -half), at(length - 3, half),
                  at(length - 34, half)]), PEN_CAP),
        (Polygon([at(0, 0), at(9, -3.2), at(9, 3.2)]), PEN_CAP),
    ]


def icon_shapes(size):
    """The icon in a 256-unit square. Small sizes get fewer, pixel-aligned rules
    so that they stay sharp lines instead of grey smears."""
    unit = 256.0 / size
    rules = 5 if size >= 48 else (4 if size >= 32 else 3)
    top, bottom = 80, 208
    shapes = [(RoundRect(44, 24, 212, 236, 14), SHEET_EDGE),
              (RoundRect(44 + max(5, unit), 24 + max(5, unit), 212 - max(5, unit), 236 - max(5, unit), 10), SHEET)]
    rule_w = max(5, unit)
    for i in range(rules):
        y = top + (bottom - top) * i / (rules - 1)
        if size < 64:
            y = (math.floor(y / unit) + 0.5) * unit
        shapes.append((Capsule((58, y), (198, y), rule_w), RULE))
    mx = 84 if size >= 64 else (math.floor(84 / unit) + 0.5) * unit
    shapes.append((Capsule((mx, 32), (mx, 228), max(4, unit * 0.8)), MARGIN))
    shapes.append((Polyline(handwriting(3.5 if size >= 32 else 1.5), max(10, unit * 1.3)), INK))
    shapes += pen_shapes()
    return shapes


def render_icon(size, samples=4):
    shapes = icon_shapes(size)
    unit = 256.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            x0, y0 = px * unit, py * unit
            # Only shapes that reach this pixel need testing.
            near = [(sh, c) for sh, c in shapes
                    if sh.bbox[0] <= x0 + unit and sh.bbox[2] >= x0 and sh.bbox[1] <= y0 + unit and sh.bbox[3] >= y0]
            for sy in range(samples):
                for sx in range(samples):
                    x = x0 + (sx + 0.5) * unit / samples
                    y = y0 + (sy + 0.5) * unit / samples
                    colour = None
                    for sh, c in near:
                        if in_bbox(sh, x, y) and sh.inside(x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                            round(255 * n / samples ** 2)))
        rows.append(row)
    return rows


def hexc(c):
    return "#%02x%02x%02x" % c


def icon_svg():
    """The same drawing as render_icon at its largest size."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
           '  <title>Scrivlet</title>',
           f'  <rect x="44" y="24" width="168" height="212" rx="14" fill="{hexc(SHEET_EDGE)}"/>',
           f'  <rect x="49" y="29" width="158" height="202" rx="10" fill="{hexc(SHEET)}"/>']
    for i in range(5):
        y = 80 + 32 * i
        out.append(f'  <line x1="58" y1="{y}" x2="198" y2="{y}" stroke="{hexc(RULE)}" '
                   'stroke-width="5" stroke-linecap="round"/>')
    out.append(f'  <line x1="84" y1="32" x2="84" y2="228" stroke="{hexc(MARGIN)}" '
               'stroke-width="4" stroke-linecap="round"/>')
    pts = " ".join("%.1f,%.1f" % p for p in handwriting())
    out.append(f'  <polyline points="{pts}" fill="none" stroke="{hexc(INK)}" stroke-width="10" '
               'stroke-linecap="round" stroke-linejoin="round"/>')
    for shape, colour in pen_shapes():
        pts = " ".join("%.1f,%.1f" % p for p in shape.pts)
        out.append(f'  <polygon points="{pts}" fill="{hexc(colour)}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "app", "resources")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "toolbar128.png"), 7 * 32, 32, toolbar_strip(32, 32, 2))
    write_png(os.path.join(out, "toolbar136.png"), 7 * 16, 15, toolbar_strip(16, 15, 1))
    for name, w, h, s in (("toolbar128", 32, 32, 2), ("toolbar136", 16, 15, 1)):
        svg = os.path.join(out, name + ".svg")
        with open(svg, "w") as f:
            f.write(toolbar_svg(w, h, s))
        # The strips for twice the pixels are the vector drawings rendered at
        # that size; the build takes the PNGs and needs no SVG library.
        subprocess.run(["rsvg-convert", "--zoom=2", "--output", os.path.join(out, name + "@2x.png"), svg],
                       check=True)
    with open(os.path.join(out, "scrivlet.svg"), "w") as f:
        f.write(icon_svg())
    for size in ICON_SIZES:
        write_png(os.path.join(out, f"scrivlet-{size}.png"), size, size, render_icon(size))


if __name__ == "__main__":
    main()
