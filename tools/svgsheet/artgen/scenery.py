"""The landscapes of the five map levels and their decoration pictures.

A landscape is built once in the level's picture pixels (4400 x 1920, y down) as layered pieces, each knowing the
x range it covers; a tile picture keeps only the pieces that reach into it. Wavy bands (hills, meadows, water) are
computed for the tile's range alone, so each tile stays small.
"""
import math

from .common import (OUT, WHITE, circle, document, ellipse, fmt, g, linear, mix, outlined, path, poly, rect)

H = 1920
W = 4400


def _rand(i, salt=0.0):
    r = math.sin(i * 12.9898 + salt * 78.233) * 43758.5453
    return r - math.floor(r)


class Scene:
    def __init__(self):
        self.items = []  # (layer, xmin, xmax, svg or callable(x0, x1))
        self.defs = []

    def add(self, layer, xmin, xmax, svg):
        self.items.append((layer, xmin, xmax, svg))

    def add_parts(self, layer, x, half_w, parts):
        self.add(layer, x - half_w, x + half_w, "".join(parts))

    def band(self, layer, fn):
        self.items.append((layer, -1e9, 1e9, fn))

    def render(self, x0, x1):
        body = []
        for layer, xmin, xmax, svg in sorted(self.items, key=lambda it: it[0]):
            if xmax < x0 - 2 or xmin > x1 + 2:
                continue
            body.append(svg(x0, x1) if callable(svg) else svg)
        return self.defs, body


# ---------------------------------------------------------------- bands and the path
def wave(base, parts):
    """y(x) = base + sum of a * sin(x / period * 2pi + phase); `under` is a little below its lowest point, where the
    band behind it can stop: each band is drawn only down to where the next one hides it, which keeps the
    rasteriser from filling the same pixels again and again."""
    fn = lambda x: base + sum(a * math.sin(x / p * 2 * math.pi + ph) for a, p, ph in parts)  # noqa: E731
    fn.under = base + sum(abs(a) for a, _, _ in parts) + 14
    return fn


def band_path(fn, x0, x1, fill, stroke=None, sw=6, bottom=H + 40, step=40):
    xs = [x0 - 60 + step * i for i in range(int((x1 - x0 + 120) / step) + 2)]
    pts = [(x, fn(x)) for x in xs]
    d = f"M{fmt(float(pts[0][0]))},{fmt(float(pts[0][1]))}"
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        d += f" Q{fmt(float(xa))},{fmt(float(ya))} {fmt((xa + xb) / 2)},{fmt((ya + yb) / 2)}"
    d += f" L{fmt(float(pts[-1][0]))},{fmt(float(bottom))} L{fmt(float(pts[0][0]))},{fmt(float(bottom))} Z"
    return path(d, fill=fill, stroke=stroke, sw=sw if stroke else None)


def ribbon_d(pts, x0, x1):
    sel = [p for p in pts if x0 - 300 <= p[0] <= x1 + 300]
    return "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in sel)


def add_path(scene, pts, colour, edge, width=118, dashes=None):
    """The winding path the fields stand on: a dark rim, the surface, and a lighter worn middle."""
    def draw(x0, x1):
        d = ribbon_d(pts, x0, x1)
        out = [path(d, stroke="#000000", sw=width + 22, opacity=0.12, transform="translate(0 10)"),
               path(d, stroke=edge, sw=width + 16), path(d, stroke=colour, sw=width),
               path(d, stroke=WHITE, sw=width * 0.36, opacity=0.22)]
        if dashes:
            out.append(path(d, stroke=dashes, sw=7, stroke_dasharray="26 30", opacity=0.8))
        return "".join(out)
    scene.band(50, draw)


def _clear_of(x, y, fields, projects, pts, r_field=110, r_path=95):
    """True when (x, y) in picture pixels keeps off the path, the signs and the projects."""
    for fx, fy in fields:
        if abs(x - fx) < r_field and fy - 390 < y < fy + 30:
            return False
    for px, py in projects:
        if abs(x - px) < 270 and abs(y - py) < 200:
            return False
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        if xa <= x <= xb:
            t = (x - xa) / max(xb - xa, 1e-6)
            if abs(y - (ya + (yb - ya) * t)) < r_path:
                return False
            break
    return True


def scatter(scene, layer, count, salt, y0, y1, fields, projects, pts, draw):
    n = 0
    for i in range(count * 4):
        if n >= count:
            break
        x = 40 + _rand(i, salt) * (W - 80)
        y = y0 + _rand(i, salt + 0.5) * (y1 - y0)
        if not _clear_of(x, y, fields, projects, pts):
            continue
        parts = draw(x, y, i)
        scene.add_parts(layer, x, 80, parts)
        n += 1


# ---------------------------------------------------------------- small pieces
def cloud(cx, cy, s, opacity=1.0):
    parts = [ellipse(0, 18, 120, 34, "#d4e9f4"), circle(-62, 0, 44, WHITE), circle(0, -26, 62, WHITE),
             circle(62, -4, 48, WHITE), ellipse(0, 14, 118, 30, WHITE)]
    return g(parts, transform=f"translate({fmt(float(cx))} {fmt(float(cy))}) scale({fmt(float(s))})",
             opacity=opacity)


def add_sky(scene, top, bottom, clouds, sun=None, down_to=H + 40):
    scene.defs.append(linear("sky", 0, 0, 0, 900, [(0, top), (1, bottom)]))
    scene.band(0, lambda x0, x1: rect(x0 - 20, -20, x1 - x0 + 40, down_to + 20, "url(#sky)"))
    if sun:
        sx, sy = sun
        scene.add_parts(1, sx, 200, [circle(sx, sy, 170, "#fff3b0", opacity=0.35), circle(sx, sy, 120, "#fff3b0",
                                                                                           opacity=0.4),
                                     circle(sx, sy, 80, "#ffd447", stroke="#f2a81d", sw=7)])
    for i, (cx, cy, s) in enumerate(clouds):
        scene.add(2, cx - 150 * s, cx + 150 * s, cloud(cx, cy, s, 0.95))
        # A few birds beside every other cloud.
        if i % 2 == 0:
            for k, (dx, dy) in enumerate(((190, 60), (236, 36), (276, 74))):
                bx, by = cx + dx * s, cy + dy * s
                scene.add(3, bx - 20, bx + 20, path(f"M{fmt(bx - 16)},{fmt(by)} Q{fmt(bx - 8)},{fmt(by - 11)} "
                                                    f"{fmt(bx)},{fmt(by)} Q{fmt(bx + 8)},{fmt(by - 11)} "
                                                    f"{fmt(bx + 16)},{fmt(by)}", stroke="#4a5a6a", sw=4))


def tuft(x, y, colour="#3f8f2f"):
    return [path(f"M{fmt(x - 12)},{fmt(y)} C{fmt(x - 10)},{fmt(y - 12)} {fmt(x - 7)},{fmt(y - 18)} {fmt(x - 3)},"
                 f"{fmt(y - 22)} M{fmt(x)},{fmt(y)} L{fmt(x + 2)},{fmt(y - 26)} M{fmt(x + 10)},{fmt(y)} "
                 f"C{fmt(x + 10)},{fmt(y - 10)} {fmt(x + 13)},{fmt(y - 15)} {fmt(x + 17)},{fmt(y - 19)}",
                 stroke=colour, sw=4.5)]


def flower(x, y, colour, s=1.0):
    petals = [circle(x + 8 * s * math.cos(math.radians(a)), y + 8 * s * math.sin(math.radians(a)), 6.5 * s, colour)
              for a in range(0, 360, 72)]
    return [path(f"M{fmt(x)},{fmt(y)} L{fmt(x)},{fmt(y + 24 * s)}", stroke="#2f7d2a", sw=4)] + petals + [
        circle(x, y, 4.5 * s, "#ffd447")]


def pine(x, base, s, colour="#3f8f3a", sw=5):
    dark = mix(colour, "#000000", 0.25)
    return [rect(x - 7 * s, base - 24 * s, 14 * s, 26 * s, "#8b5a2b", stroke=OUT, sw=sw * 0.8),
            poly([(x - 40 * s, base - 18 * s), (x, base - 92 * s), (x + 40 * s, base - 18 * s)], colour, stroke=OUT,
                 sw=sw),
            poly([(x - 32 * s, base - 62 * s), (x, base - 128 * s), (x + 32 * s, base - 62 * s)], colour, stroke=OUT,
                 sw=sw),
            poly([(x, base - 124 * s), (x + 28 * s, base - 64 * s), (x + 6 * s, base - 64 * s)], dark, opacity=0.35),
            poly([(x, base - 88 * s), (x + 36 * s, base - 20 * s), (x + 8 * s, base - 20 * s)], dark, opacity=0.35)]


def round_tree(x, base, s, colour="#4caf3e", sw=5):
    return [rect(x - 8 * s, base - 46 * s, 16 * s, 48 * s, "#8b5a2b", stroke=OUT, sw=sw * 0.8),
            circle(x, base - 76 * s, 42 * s, colour, stroke=OUT, sw=sw),
            circle(x + 14 * s, base - 66 * s, 24 * s, mix(colour, "#000000", 0.18), opacity=0.45),
            circle(x - 14 * s, base - 90 * s, 13 * s, WHITE, opacity=0.25)]


def silhouette_pines(fn, x0, x1, colour, size, gap, salt):
    parts = []
    k0 = int((x0 - 100) // gap)
    for k in range(k0, k0 + int((x1 - x0 + 200) // gap) + 2):
        x = k * gap + _rand(k, salt) * gap * 0.6
        s = size * (0.75 + _rand(k, salt + 1) * 0.5)
        base = fn(x) + 10
        parts.append(poly([(x - 22 * s, base), (x, base - 70 * s), (x + 22 * s, base)], colour))
    return "".join(parts)


def house(x, base, w, h, wall, roof, windows="#bfe6f4", sw=5, flat=False):
    parts = [rect(x, base - h, w, h, wall, stroke=OUT, sw=sw)]
    if flat:
        parts.append(rect(x - 6, base - h - 14, w + 12, 16, roof, stroke=OUT, sw=sw))
    else:
        parts.append(poly([(x - 10, base - h + 2), (x + w / 2, base - h - h * 0.5), (x + w + 10, base - h + 2)], roof,
                          stroke=OUT, sw=sw))
    cols = max(1, int(w // 40))
    rows = max(1, int((h - 40) // 46))
    for r in range(rows):
        for c in range(cols):
            wx = x + (w - cols * 40) / 2 + c * 40 + 8
            wy = base - h + 16 + r * 46
            if wy + 26 > base - 8:
                continue
            parts.append(rect(wx, wy, 24, 26, windows, stroke=OUT, sw=3))
    return parts


def bush_parts(x, base, s, colour="#57ad43"):
    return [ellipse(x, base, 60 * s, 12 * s, "#000000", opacity=0.12),
            circle(x - 30 * s, base - 22 * s, 28 * s, colour, stroke=OUT, sw=4),
            circle(x + 28 * s, base - 22 * s, 30 * s, colour, stroke=OUT, sw=4),
            circle(x, base - 38 * s, 34 * s, colour, stroke=OUT, sw=4),
            circle(x - 8 * s, base - 50 * s, 10 * s, WHITE, opacity=0.25)]


def add_ground_details(scene, fields, projects, pts, y0, salt, flowers=("#ff8fb1", "#ffffff", "#ffd447", "#c39bff"),
                       tuft_colour="#3f8f2f", n_flowers=26, n_tufts=40):
    scatter(scene, 40, n_tufts, salt, y0, H - 30, fields, projects, pts,
            lambda x, y, i: tuft(x, y, tuft_colour))
    if flowers:
        scatter(scene, 41, n_flowers, salt + 3, y0 + 30, H - 40, fields, projects, pts,
                lambda x, y, i: flower(x, y, flowers[i % len(flowers)], 0.9 + _rand(i, 4) * 0.4))


# ---------------------------------------------------------------- the five themes
def forest(pts, fields, projects):
    s = Scene()
    add_sky(s, "#7cc6ea", "#e3f4ec", [(380, 200, 1.0), (1500, 320, 0.8), (2600, 170, 1.1), (3700, 300, 0.9)],
            sun=(3200, 190), down_to=540)
    far = wave(470, [(30, 900, 0.3), (18, 430, 1.2)])
    s.band(10, lambda x0, x1: band_path(far, x0, x1, "#9fcfae", stroke=mix("#9fcfae", OUT, 0.3), sw=5,
                                        bottom=mid.under))
    s.band(11, lambda x0, x1: silhouette_pines(far, x0, x1, "#7fb894", 1.0, 46, 1))
    mid = wave(590, [(40, 1300, 1.0), (20, 520, 0.2)])
    s.band(20, lambda x0, x1: band_path(mid, x0, x1, "#6aaf5c", stroke=mix("#6aaf5c", OUT, 0.35), sw=6,
                                        bottom=ground.under))
    s.band(21, lambda x0, x1: silhouette_pines(mid, x0, x1, "#4f9648", 1.5, 70, 2))
    for i in range(22):
        x = 60 + i * 200 + _rand(i, 7) * 90
        if any(abs(x - px) < 300 and py < 900 for px, py in projects):
            continue
        base = mid(x) + 40
        parts = pine(x, base, 1.0 + _rand(i, 8) * 0.3, "#3f8f3a") if i % 3 else round_tree(x, base, 1.1, "#4caf3e")
        s.add_parts(22, x, 70, parts)
    # A wooden lookout tower rises over the trees in the middle of the forest.
    s.add_parts(23, 2480, 90, lookout(2480, mid(2480) + 50))
    ground = wave(700, [(24, 1100, 2.1), (12, 380, 0.4)])
    s.band(30, lambda x0, x1: band_path(ground, x0, x1, "#8ccd5e", stroke=mix("#8ccd5e", OUT, 0.35), sw=6,
                                        bottom=low.under))
    # A shaded lower meadow gives depth to the front.
    low = wave(1640, [(30, 800, 0.7)])
    s.band(31, lambda x0, x1: band_path(low, x0, x1, "#7fc255"))
    add_path(s, pts, "#e2c08a", "#b48a52")
    add_ground_details(s, fields, projects, pts, 760, 11)
    return s


def park(pts, fields, projects):
    s = Scene()
    add_sky(s, "#6fc0ef", "#e6f6fb", [(700, 240, 1.1), (1900, 160, 0.8), (3000, 290, 1.0), (4100, 190, 0.8)],
            sun=(420, 190), down_to=550)
    # The town beyond the park's trees.
    far = wave(520, [(10, 1400, 0.0)])
    s.band(10, lambda x0, x1: band_path(far, x0, x1, "#b9dcc4", bottom=mid.under))
    town_cols = ["#f7e0b5", "#ffd9c2", "#d7ecf7", "#f4e6a0", "#e9dcf7", "#ffe1d6"]
    roofs = ["#d9473b", "#8b5a2b", "#3b82d1", "#38a455"]
    x = 20
    i = 0
    while x < W:
        w = 70 + _rand(i, 3) * 60
        h = 70 + _rand(i, 4) * 90
        parts = house(x, far(x) + 30, w, h, mix(town_cols[i % 6], "#ffffff", 0.2), mix(roofs[i % 4], "#ffffff", 0.25),
                      windows="#d8eef7", sw=4, flat=i % 3 == 0)
        s.add_parts(11, x + w / 2, w / 2 + 20, parts)
        x += w + 14 + _rand(i, 5) * 30
        i += 1
    mid = wave(610, [(26, 1000, 0.6), (10, 400, 2.0)])
    s.band(20, lambda x0, x1: band_path(mid, x0, x1, "#86c467", stroke=mix("#86c467", OUT, 0.35), sw=6,
                                        bottom=ground.under))
    for i in range(26):
        x = 40 + i * 170 + _rand(i, 9) * 60
        if any(abs(x - px) < 300 and py < 900 for px, py in projects):
            continue
        s.add_parts(22, x, 60, round_tree(x, mid(x) + 36, 0.95 + _rand(i, 1) * 0.3,
                                          ["#4caf3e", "#5cbf4a", "#6fc24f"][i % 3]))
    for gx in (1000, 3420):
        s.add_parts(23, gx, 110, gazebo(gx, mid(gx) + 70))
    ground = wave(720, [(18, 1200, 1.4)])
    s.band(30, lambda x0, x1: band_path(ground, x0, x1, "#98d466", stroke=mix("#98d466", OUT, 0.3), sw=6))
    # Mown stripes across the lawn.
    for k in range(10):
        y = 900 + k * 105
        s.band(31, lambda x0, x1, y=y: rect(x0 - 20, y, x1 - x0 + 40, 48, "#a6dc74", opacity=0.55))
    s.add_parts(33, 2860, 190, [ellipse(2860, 792, 180, 40, mix("#5fb4e3", OUT, 0.3)),
                                ellipse(2860, 788, 170, 34, "#6cc4ee"),
                                ellipse(2830, 780, 80, 8, WHITE, opacity=0.35)]
                + duck(2800, 790) + duck(2900, 796, 0.8))
    add_path(s, pts, "#f1e4c6", "#c4ad82")
    add_ground_details(s, fields, projects, pts, 780, 21, flowers=("#ff6f91", "#ffd447", "#ffffff", "#ff9f43"))
    return s


def river(pts, fields, projects):
    s = Scene()
    add_sky(s, "#73c3ee", "#eaf7fb", [(500, 180, 0.9), (1700, 280, 1.1), (2900, 150, 0.8), (3900, 260, 1.0)],
            sun=(2300, 170), down_to=590)
    mountains = wave(440, [(90, 700, 0.5), (40, 310, 1.9)])
    s.band(10, lambda x0, x1: band_path(mountains, x0, x1, "#a8b9d6", stroke=mix("#a8b9d6", OUT, 0.3), sw=5,
                                        bottom=mid.under))
    mid = wave(560, [(30, 1100, 2.0), (14, 450, 0.1)])
    s.band(20, lambda x0, x1: band_path(mid, x0, x1, "#6fb46a", stroke=mix("#6fb46a", OUT, 0.35), sw=6,
                                        bottom=far_bank.under))
    s.band(21, lambda x0, x1: silhouette_pines(mid, x0, x1, "#549c52", 1.2, 60, 4))
    # The river runs the whole strip behind the path: far bank, water with ripples, near bank.
    far_bank = wave(640, [(14, 900, 0.3)])
    s.band(25, lambda x0, x1: band_path(far_bank, x0, x1, "#d9c38f", stroke=mix("#d9c38f", OUT, 0.4), sw=5,
                                        bottom=water_top.under))
    water_top = wave(664, [(12, 900, 0.5)])
    s.band(26, lambda x0, x1: band_path(water_top, x0, x1, "#5fb4e3", stroke="#3f8fc0", sw=5, bottom=near.under))
    for k in range(3):
        y = 700 + k * 28
        s.band(27, lambda x0, x1, y=y, k=k: "".join(
            path(f"M{fmt(float(x))},{y} q14,-8 28,0 q14,8 28,0", stroke=WHITE, sw=4, opacity=0.6)
            for x in range(int(x0 // 160) * 160 + k * 53, int(x1) + 160, 160)))
    for bx, sail in ((1900, "#ff6f91"), (3900, "#ffd447")):
        if not any(abs(bx - px) < 350 for px, _ in projects):
            s.add_parts(28, bx, 70, sailboat(bx, water_top(bx) + 52, sail))
    near = wave(790, [(22, 1000, 1.2), (10, 330, 0.4)])
    s.band(30, lambda x0, x1: band_path(near, x0, x1, "#e6d29c", stroke=mix("#e6d29c", OUT, 0.35), sw=6,
                                        bottom=meadow.under))
    meadow = wave(840, [(22, 1000, 1.5), (10, 330, 0.9)])
    s.band(31, lambda x0, x1: band_path(meadow, x0, x1, "#8fcd62", stroke=mix("#8fcd62", OUT, 0.3), sw=5))
    # Stepping reeds along the near bank.
    for i in range(30):
        x = 30 + i * 148 + _rand(i, 2) * 60
        if any(abs(x - px) < 280 and py < 1000 for px, py in projects):
            continue
        y = near(x) + 10
        s.add_parts(32, x, 30, [path(f"M{fmt(x - 8)},{fmt(y)} L{fmt(x - 12)},{fmt(y - 40)} M{fmt(x)},{fmt(y)} "
                                     f"L{fmt(x + 2)},{fmt(y - 52)} M{fmt(x + 8)},{fmt(y)} L{fmt(x + 14)},{fmt(y - 36)}",
                                     stroke="#3f8f2f", sw=5),
                                ellipse(x + 2, y - 56, 5, 12, "#8b5a2b", stroke=OUT, sw=2.5)])
    add_path(s, pts, "#e8cf98", "#b99a5c")
    add_ground_details(s, fields, projects, pts, 900, 31, flowers=("#ffffff", "#ffd447", "#8fb8ff"))
    return s


def city(pts, fields, projects):
    s = Scene()
    add_sky(s, "#86c9ee", "#fbefd9", [(600, 210, 0.9), (2100, 150, 1.0), (3400, 250, 0.8)], sun=(1300, 200),
            down_to=750)
    # Far skyline: pale towers; near row: colourful houses with windows.
    x = -20
    i = 0
    while x < W:
        w = 80 + _rand(i, 1) * 90
        h = 160 + _rand(i, 2) * 200
        s.add_parts(10, x + w / 2, w / 2 + 10, [rect(x, 600 - h, w, h + 40, "#b9cde0"),
                                                rect(x + 10, 620 - h, w - 20, 8, "#d5e3ef")])
        x += w + 10
        i += 1
    walls = ["#f7d9a8", "#f3b7a0", "#bfe0d4", "#f6e7a6", "#d9c9f0", "#ffd0bd", "#cfe4f7"]
    roofs = ["#d9473b", "#8b5a2b", "#3b82d1", "#38a455", "#8e5bc8"]
    x = 0
    i = 0
    while x < W:
        w = 120 + _rand(i, 6) * 80
        h = 140 + _rand(i, 7) * 140
        s.add_parts(20, x + w / 2, w / 2 + 20, house(x, 720, w, h, walls[i % 7], roofs[i % 5], flat=i % 2 == 0))
        # Green roofs on some flat-roofed houses: the city is on its way.
        if i % 4 == 0:
            top = 720 - h - 14
            s.add_parts(21, x + w / 2, w / 2,
                        [rect(x + 2, top - 14, w - 4, 16, "#5cbf4a", rx=6, stroke=OUT, sw=4)]
                        + [circle(x + 18 + k * 26, top - 16, 10, "#4caf3e", stroke=OUT, sw=3)
                           for k in range(int((w - 24) // 26))])
        x += w + 6
        i += 1
    ground = wave(730, [(6, 1200, 0.0)])
    s.band(30, lambda x0, x1: band_path(ground, x0, x1, "#e9ddc3", stroke=mix("#e9ddc3", OUT, 0.35), sw=6,
                                        bottom=lawn.under))
    # The street in front of the houses, with a tram on it here and there.
    s.band(31, lambda x0, x1: rect(x0 - 20, 738, x1 - x0 + 40, 50, "#9aa0a6", stroke=OUT, sw=4)
           + path(f"M{x0 - 20},763 L{x1 + 20},763", stroke=WHITE, sw=4, stroke_dasharray="30 26", opacity=0.85))
    for tx in (1500, 3500):
        if not any(abs(tx + 130 - px) < 400 for px, _ in projects):
            s.add_parts(33, tx + 130, 150, tram(tx, 782))
    # Paving lines and a strip of lawn give the square its shape.
    s.band(31, lambda x0, x1: "".join(
        path(f"M{x0 - 20},{y} L{x1 + 20},{y}", stroke="#d6c7a6", sw=3) for y in range(850, H, 90)))
    lawn = wave(1500, [(30, 900, 0.4)])
    s.band(32, lambda x0, x1: band_path(lawn, x0, x1, "#9fd36c", stroke=mix("#9fd36c", OUT, 0.3), sw=5))
    add_path(s, pts, "#e49a6c", "#b0613e", dashes="#f6c8a4")
    add_ground_details(s, fields, projects, pts, 1560, 41, flowers=("#ff6f91", "#ffd447"), n_flowers=14,
                       n_tufts=18)
    return s


def school(pts, fields, projects):
    s = Scene()
    add_sky(s, "#79c5ef", "#eef8ef", [(900, 190, 1.0), (2000, 300, 0.8), (3300, 170, 1.1)], sun=(4000, 210),
            down_to=560)
    far = wave(500, [(30, 1000, 1.0), (12, 380, 0.0)])
    s.band(10, lambda x0, x1: band_path(far, x0, x1, "#b3dc9c", stroke=mix("#b3dc9c", OUT, 0.3), sw=5,
                                        bottom=mid.under))
    # Wind turbines on the far hills.
    for tx in (300, 1450, 2350, 3600):
        base = far(tx) + 8
        blades = []
        for k in range(3):
            a = 20 + tx * 0.05 + k * 120
            blades.append(g([path("M0,0 C8,-24 6,-70 0,-92 C-6,-70 -6,-24 0,0 Z", fill=WHITE, stroke=OUT, sw=3)],
                            transform=f"translate({tx} {fmt(base - 170)}) rotate({fmt(a)})"))
        s.add_parts(11, tx, 100, [poly([(tx - 7, base), (tx - 3, base - 170), (tx + 3, base - 170), (tx + 7, base)],
                                       "#f4f7fa", stroke=OUT, sw=3)] + blades + [circle(tx, base - 170, 8, "#dfe4ea",
                                                                                       stroke=OUT, sw=3)])
    mid = wave(620, [(20, 1100, 2.4)])
    s.band(20, lambda x0, x1: band_path(mid, x0, x1, "#8cc96a", stroke=mix("#8cc96a", OUT, 0.35), sw=6,
                                        bottom=ground.under))
    # A fence along the schoolyard.
    fence_y = lambda x: mid(x) + 70
    s.band(21, lambda x0, x1: "".join(
        rect(x, fence_y(x) - 46, 12, 50, "#f4ead4", stroke=OUT, sw=3) for x in range(int(x0 // 60) * 60, int(x1) + 60,
                                                                                      60)) + path(
        f"M{x0 - 20},{fmt(fence_y(x0) - 30)} " + " ".join(f"L{x},{fmt(fence_y(x) - 30)}"
                                                          for x in range(int(x0), int(x1) + 40, 40)),
        stroke=OUT, sw=9) + path(f"M{x0 - 20},{fmt(fence_y(x0) - 30)} " + " ".join(
        f"L{x},{fmt(fence_y(x) - 30)}" for x in range(int(x0), int(x1) + 40, 40)), stroke="#f4ead4", sw=4))
    # The school itself, behind the fence near the level's end: a clock over the door and a flag.
    sx, sb = 3760, mid(3760) + 60
    s.add_parts(21.5, sx + 210, 240, school_building(sx, sb))
    for i in range(18):
        x = 100 + i * 250 + _rand(i, 3) * 80
        if any(abs(x - px) < 300 and py < 900 for px, py in projects) or sx - 60 < x < sx + 480:
            continue
        s.add_parts(22, x, 60, round_tree(x, mid(x) + 30, 1.0, ["#4caf3e", "#5cbf4a"][i % 2]))
    ground = wave(740, [(14, 900, 0.9)])
    s.band(30, lambda x0, x1: band_path(ground, x0, x1, "#93d063", stroke=mix("#93d063", OUT, 0.3), sw=6,
                                        bottom=track.under))
    # The running track of the school's sports ground, across the front.
    track = wave(1620, [(24, 1100, 0.2)])
    s.band(31, lambda x0, x1: band_path(track, x0, x1, "#e0764f", stroke=mix("#e0764f", OUT, 0.4), sw=6))
    s.band(32, lambda x0, x1: "".join(
        path(f"M{x0 - 60},{fmt(track(x0) + off)} " + " ".join(f"L{x},{fmt(track(x) + off)}"
                                                             for x in range(int(x0) - 40, int(x1) + 80, 40)),
             stroke=WHITE, sw=5, opacity=0.85) for off in (40, 110, 180)))
    s.band(33, lambda x0, x1: band_path(wave(1830, [(10, 700, 0.0)]), x0, x1, "#93d063",
                                        stroke=mix("#93d063", OUT, 0.3), sw=5))
    add_path(s, pts, "#ece3cf", "#b9ab8c")
    add_ground_details(s, fields, projects, pts, 800, 51, flowers=("#ff8fb1", "#ffd447", "#ffffff"), n_flowers=18)
    return s


def lookout(x, base):
    legs = (f"M{x - 60},{base} L{x - 36},{base - 200} M{x + 60},{base} L{x + 36},{base - 200} "
            f"M{x - 56},{base - 30} L{x + 44},{base - 110} M{x + 56},{base - 30} L{x - 44},{base - 110} "
            f"M{x - 48},{base - 110} L{x + 40},{base - 180} M{x + 48},{base - 110} L{x - 40},{base - 180}")
    return [path(legs, stroke=OUT, sw=11), path(legs, stroke="#b7834a", sw=6),
            rect(x - 54, base - 236, 108, 40, "#cf8f4e", stroke=OUT, sw=5),
            path(f"M{x - 54},{base - 222} L{x + 54},{base - 222}", stroke="#8b5a2b", sw=3),
            poly([(x - 70, base - 234), (x, base - 290), (x + 70, base - 234)], "#d9473b", stroke=OUT, sw=5),
            path(f"M{x},{base - 290} L{x},{base - 326}", stroke=OUT, sw=4),
            poly([(x + 2, base - 326), (x + 34, base - 316), (x + 2, base - 306)], "#ffd447", stroke=OUT, sw=3)]


def sailboat(x, waterline, sail):
    return [path(f"M{x - 50},{waterline - 16} L{x + 50},{waterline - 16} L{x + 36},{waterline} L{x - 36},{waterline} Z",
                 fill="#d9473b", stroke=OUT, sw=4),
            rect(x - 3, waterline - 110, 6, 96, "#8b5a2b", stroke=OUT, sw=2.5),
            poly([(x + 5, waterline - 106), (x + 5, waterline - 24), (x + 52, waterline - 24)], sail, stroke=OUT, sw=4),
            poly([(x - 5, waterline - 92), (x - 5, waterline - 24), (x - 38, waterline - 24)], WHITE, stroke=OUT, sw=4),
            path(f"M{x - 60},{waterline + 4} q14,-7 28,0 q14,7 28,0 q14,-7 28,0 q14,7 28,0", stroke=WHITE, sw=3.5,
                 opacity=0.8)]


def tram(x, base):
    """A green-and-cream tram, 260 long, its wheels on `base`."""
    return [path(f"M{x + 100},{base - 110} L{x + 130},{base - 134} L{x + 160},{base - 110}", stroke=OUT, sw=4),
            rect(x, base - 112, 260, 100, "#5cbf4a", rx=18, stroke=OUT, sw=5),
            rect(x, base - 52, 260, 24, "#fff4dc", stroke=OUT, sw=3)]\
        + [rect(x + 16 + k * 48, base - 98, 36, 34, "#bfe6f4", rx=5, stroke=OUT, sw=3) for k in range(5)]\
        + [circle(x + 50, base - 8, 12, "#4b5058", stroke=OUT, sw=3), circle(x + 210, base - 8, 12, "#4b5058", stroke=OUT,
                                                                            sw=3)]


def gazebo(x, base):
    return [rect(x - 84, base - 16, 168, 16, "#e9dcc4", stroke=OUT, sw=4),
            rect(x - 70, base - 110, 10, 96, WHITE, stroke=OUT, sw=3), rect(x + 60, base - 110, 10, 96, WHITE,
                                                                               stroke=OUT, sw=3),
            rect(x - 5, base - 110, 10, 96, WHITE, stroke=OUT, sw=3),
            path(f"M{x - 66},{base - 60} L{x + 66},{base - 60}", stroke=OUT, sw=3),
            poly([(x - 100, base - 104), (x, base - 170), (x + 100, base - 104)], "#d9473b", stroke=OUT, sw=5),
            circle(x, base - 174, 8, "#ffd447", stroke=OUT, sw=3)]


def duck(x, y, s=1.0):
    return [g([ellipse(0, 0, 20, 11, WHITE, stroke=OUT, sw=3), circle(14, -12, 9, "#38a455", stroke=OUT, sw=3),
               poly([(22, -12), (32, -10), (22, -7)], "#f2871c", stroke=OUT, sw=2), circle(16, -14, 2, OUT)],
              transform=f"translate({fmt(float(x))} {fmt(float(y))}) scale({fmt(float(s))})")]


def school_building(x, base):
    w, h = 420, 190
    parts = [rect(x, base - h, w, h, "#f7d9a8", stroke=OUT, sw=5),
             rect(x - 8, base - h - 16, w + 16, 20, "#d9473b", stroke=OUT, sw=5),
             rect(x + 150, base - h - 96, 120, 84, "#f3c98e", stroke=OUT, sw=5),
             poly([(x + 138, base - h - 92), (x + 210, base - h - 150), (x + 282, base - h - 92)], "#d9473b",
                  stroke=OUT, sw=5),
             circle(x + 210, base - h - 58, 24, WHITE, stroke=OUT, sw=4),
             path(f"M{x + 210},{base - h - 58} L{x + 210},{base - h - 74} M{x + 210},{base - h - 58} "
                  f"L{x + 222},{base - h - 52}", stroke=OUT, sw=4),
             path(f"M{x + 210},{base - h - 150} L{x + 210},{base - h - 200}", stroke=OUT, sw=4),
             poly([(x + 212, base - h - 200), (x + 250, base - h - 188), (x + 212, base - h - 176)], "#5cbf4a",
                  stroke=OUT, sw=3)]
    for r in range(2):
        for k in range(7):
            if r == 1 and k == 3:
                continue
            parts.append(rect(x + 22 + k * 56, base - h + 24 + r * 70, 36, 40, "#bfe6f4", stroke=OUT, sw=3))
    parts += [rect(x + 180, base - 76, 60, 76, "#8b5a2b", stroke=OUT, sw=4),
              path(f"M{x + 210},{base - 76} L{x + 210},{base}", stroke=OUT, sw=3),
              rect(x + 170, base - 86, 80, 10, "#cf8f4e", stroke=OUT, sw=3)]
    return parts


THEMES = {"forest": forest, "park": park, "river": river, "city": city, "school": school}


# ---------------------------------------------------------------- decoration pictures (100 px per world unit)
def _doc(w, h, parts):
    return document(w, h, parts)


def deco_pine():
    return _doc(190, 320, [ellipse(95, 312, 70, 8, "#000000", opacity=0.18)] + pine(95, 312, 2.3, "#3f8f3a", 6))


def deco_oak():
    return _doc(220, 280, [ellipse(110, 272, 80, 9, "#000000", opacity=0.18),
                           rect(96, 150, 28, 124, "#8b5a2b", stroke=OUT, sw=6),
                           path("M110,190 L80,160 M112,176 L140,150", stroke=OUT, sw=6),
                           circle(70, 130, 52, "#4caf3e", stroke=OUT, sw=6),
                           circle(150, 126, 54, "#4caf3e", stroke=OUT, sw=6),
                           circle(110, 80, 64, "#5cbf4a", stroke=OUT, sw=6),
                           circle(140, 140, 30, "#3f9a35", opacity=0.5),
                           circle(90, 58, 18, WHITE, opacity=0.25)])


def deco_bush():
    return _doc(160, 100, bush_parts(80, 94, 1.25))


def deco_mushrooms():
    return _doc(90, 70, [ellipse(45, 64, 38, 5, "#000000", opacity=0.18),
                         rect(24, 34, 12, 30, "#fff4dc", rx=4, stroke=OUT, sw=3),
                         path("M6,38 C6,10 54,10 54,38 Z", fill="#e8453c", stroke=OUT, sw=4),
                         circle(22, 24, 4, WHITE), circle(38, 22, 5, WHITE), circle(30, 32, 3, WHITE),
                         rect(60, 44, 10, 20, "#fff4dc", rx=3, stroke=OUT, sw=3),
                         path("M48,48 C48,30 82,30 82,48 Z", fill="#f07a3a", stroke=OUT, sw=3.5),
                         circle(60, 40, 3, WHITE), circle(70, 42, 3, WHITE)])


def deco_stump():
    return _doc(100, 70, [ellipse(50, 62, 44, 7, "#000000", opacity=0.18),
                          path("M16,22 L16,58 C16,64 84,64 84,58 L84,22 Z", fill="#8b5a2b", stroke=OUT, sw=4),
                          ellipse(50, 22, 34, 11, "#e2b67c", stroke=OUT, sw=4),
                          ellipse(50, 22, 18, 5, "none", stroke="#b7834a", sw=3),
                          path("M30,34 L30,56 M66,36 L66,58", stroke="#6e3f1f", sw=3),
                          path("M84,48 C94,50 96,58 92,62", stroke="#3f8f2f", sw=4)])


def deco_park_tree():
    return _doc(220, 280, [ellipse(110, 272, 76, 9, "#000000", opacity=0.18)] + round_tree(110, 272, 2.2, "#5cbf4a",
                                                                                            6))


def deco_bench():
    return _doc(150, 90, [ellipse(75, 84, 64, 6, "#000000", opacity=0.18),
                          rect(20, 50, 8, 34, "#4b5058", stroke=OUT, sw=3), rect(122, 50, 8, 34, "#4b5058", stroke=OUT,
                                                                                 sw=3),
                          rect(8, 12, 134, 14, "#cf8f4e", rx=4, stroke=OUT, sw=4),
                          rect(8, 30, 134, 14, "#cf8f4e", rx=4, stroke=OUT, sw=4),
                          rect(4, 48, 142, 14, "#e9b877", rx=4, stroke=OUT, sw=4)])


def deco_lamp():
    return _doc(60, 220, [ellipse(30, 214, 20, 5, "#000000", opacity=0.18),
                          rect(18, 200, 24, 16, "#3e4a56", rx=4, stroke=OUT, sw=3),
                          rect(25, 50, 10, 154, "#4b5a68", stroke=OUT, sw=3),
                          circle(30, 34, 22, "#ffe98a", opacity=0.5),
                          path("M12,48 L48,48 L40,22 L20,22 Z", fill="#fff3b0", stroke=OUT, sw=4),
                          path("M14,22 L46,22 L30,8 Z", fill="#3e4a56", stroke=OUT, sw=3.5)])


def deco_flowerbed():
    parts = [ellipse(80, 56, 76, 14, "#8b5a2b", stroke=OUT, sw=4), ellipse(80, 52, 66, 9, "#a8713d")]
    cols = ["#ff6f91", "#ffd447", "#ffffff", "#c39bff", "#ff9f43"]
    for i in range(7):
        parts += flower(22 + i * 19, 26 + (i % 2) * 8, cols[i % 5], 1.0)
    return _doc(160, 70, parts)


def deco_willow():
    parts = [ellipse(120, 272, 86, 9, "#000000", opacity=0.18), rect(106, 130, 28, 144, "#8b5a2b", stroke=OUT, sw=6),
             circle(120, 100, 82, "#7bbf52", stroke=OUT, sw=6)]
    for i in range(9):
        x = 52 + i * 17
        parts.append(path(f"M{x},{90 + (i % 2) * 10} C{x - 6},140 {x + 4},180 {x - 2},{206 - abs(i - 4) * 8}",
                          stroke="#5aa53e", sw=12))
    parts.append(circle(94, 64, 20, WHITE, opacity=0.22))
    return _doc(240, 280, parts)


def deco_reeds():
    parts = [ellipse(60, 114, 48, 6, "#000000", opacity=0.15)]
    for i, (x, h) in enumerate(((22, 70), (40, 96), (58, 82), (76, 104), (96, 74))):
        parts.append(path(f"M{x},114 C{x - 4},{114 - h * 0.5} {x + 4},{114 - h * 0.8} {x},{114 - h}",
                          stroke="#3f8f2f", sw=6))
        if i % 2:
            parts.append(ellipse(x, 114 - h - 8, 6, 15, "#8b5a2b", stroke=OUT, sw=3))
    parts.append(path("M10,114 C20,90 30,84 44,80 M110,114 C100,96 92,90 80,86", stroke="#5aa53e", sw=6))
    return _doc(120, 120, parts)


def deco_rock():
    return _doc(110, 70, [ellipse(55, 64, 50, 6, "#000000", opacity=0.18),
                          outlined("M8,62 C4,40 20,20 44,16 C70,10 100,28 102,62 Z", "#b3b8bd", 5),
                          path("M26,30 C34,22 46,20 56,22", stroke=WHITE, sw=5, opacity=0.6),
                          outlined("M70,62 C70,50 84,44 96,52 L100,62 Z", "#9aa0a6", 4)])


def deco_city_tree():
    return _doc(140, 240, [rect(36, 204, 68, 32, "#c9b79a", rx=6, stroke=OUT, sw=4),
                           rect(46, 200, 48, 10, "#8b5a2b"),
                           rect(63, 110, 14, 96, "#8b5a2b", stroke=OUT, sw=4),
                           ellipse(70, 82, 56, 74, "#4caf3e", stroke=OUT, sw=5),
                           ellipse(86, 98, 28, 40, "#3f9a35", opacity=0.45),
                           circle(54, 56, 14, WHITE, opacity=0.25)])


def deco_hydrant():
    return _doc(50, 70, [ellipse(25, 66, 20, 4, "#000000", opacity=0.18),
                         rect(12, 22, 26, 42, "#d9473b", rx=5, stroke=OUT, sw=3.5),
                         path("M10,24 C10,8 40,8 40,24 Z", fill="#d9473b", stroke=OUT, sw=3.5),
                         rect(4, 32, 42, 10, "#b8352b", rx=4, stroke=OUT, sw=3),
                         rect(16, 26, 5, 30, WHITE, opacity=0.35)])


def deco_bike_rack():
    parts = [ellipse(80, 74, 72, 6, "#000000", opacity=0.18)]
    for x in (24, 64, 104, 144):
        parts.append(path(f"M{x - 14},74 L{x - 14},30 C{x - 14},8 {x + 14},8 {x + 14},30 L{x + 14},74",
                          stroke=OUT, sw=9))
        parts.append(path(f"M{x - 14},74 L{x - 14},30 C{x - 14},8 {x + 14},8 {x + 14},30 L{x + 14},74",
                          stroke="#8fa0b0", sw=4))
    return _doc(160, 80, parts)


DECORATIONS = {"forest_pine": deco_pine, "forest_oak": deco_oak, "bush": deco_bush, "mushrooms": deco_mushrooms,
               "stump": deco_stump, "park_tree": deco_park_tree, "bench": deco_bench, "lamp": deco_lamp,
               "flowerbed": deco_flowerbed, "willow": deco_willow, "reeds": deco_reeds, "rock": deco_rock,
               "city_tree": deco_city_tree, "hydrant": deco_hydrant, "bike_rack": deco_bike_rack}
