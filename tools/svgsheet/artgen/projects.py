"""Before and after pictures of the fifteen projects on the map, three per level: each a patch of the map that the
player's collected waste turns into something greener. 500 x 360 (5 x 3.6 world units), transparent around a
ground patch; the project's sign covers the bottom middle, so nothing that matters is drawn there."""
import math

from .common import (MATERIALS, OUT, WHITE, circle, document, ellipse, fmt, g, mix, outlined, path, poly, rect)
from .scenery import bush_parts, flower, pine, round_tree, tuft

W, H = 500, 360
SW = 5

DULL_GROUND = "#b8a57a"
GRASS = "#8fd061"


def _rand(i, salt=0.0):
    r = math.sin(i * 12.9898 + salt * 78.233) * 43758.5453
    return r - math.floor(r)


def doc(parts):
    return document(W, H, parts)


def patch(fill, rim=None, cy=268, rx=236, ry=82):
    rim = rim or mix(fill, OUT, 0.35)
    return [ellipse(250, cy + 14, rx, ry, "#000000", opacity=0.12),
            ellipse(250, cy + 6, rx, ry, rim),
            ellipse(250, cy, rx, ry, fill, stroke=mix(fill, OUT, 0.5), sw=4),
            ellipse(210, cy - ry * 0.45, rx * 0.5, ry * 0.25, WHITE, opacity=0.12)]


def t(parts, x, y, s=1.0, rot=0):
    return g(parts, transform=f"translate({fmt(float(x))} {fmt(float(y))}) rotate({fmt(float(rot))}) "
                              f"scale({fmt(float(s))})")


# ---------------------------------------------------------------- litter and small things
def bottle(x, y, rot=0, colour="#8fd0ee", s=1.0):
    return t([path("M-6,-30 L6,-30 L6,-20 C6,-14 12,-10 12,-2 L12,26 L-12,26 L-12,-2 C-12,-10 -6,-14 -6,-20 Z",
                   fill=colour, stroke=OUT, sw=3.5), rect(-7, -36, 14, 7, "#3a8ee6", stroke=OUT, sw=2.5),
              rect(-12, 2, 24, 10, WHITE, opacity=0.7)], x, y, s, rot)


def can(x, y, rot=0, colour="#d9473b", s=1.0):
    return t([rect(-10, -16, 20, 32, colour, rx=3, stroke=OUT, sw=3.5), rect(-10, -10, 20, 6, WHITE, opacity=0.7),
              rect(-8, -18, 16, 4, "#b9c1cb", rx=2, stroke=OUT, sw=2)], x, y, s, rot)


def paper(x, y, rot=0, s=1.0):
    return t([outlined("M-16,-10 L12,-14 L18,8 L-12,14 Z", "#fcf9f1", 3.5),
              path("M-10,-4 L10,-7 M-8,4 L12,1", stroke="#8a7a66", sw=2.5)], x, y, s, rot)


def packet(x, y, rot=0, colour="#e8453c", s=1.0):
    return t([outlined("M-16,-12 L16,-12 L14,12 L-14,12 Z", colour, 3.5),
              path("M-16,-12 L-12,-8 L-8,-12 L-4,-8 L0,-12 L4,-8 L8,-12 L12,-8 L16,-12", stroke=OUT, sw=2.5),
              circle(0, 1, 5, "#ffd447")], x, y, s, rot)


def bag(x, y, s=1.0, colour="#4b5058"):
    return t([outlined("M-30,22 C-40,0 -30,-20 -10,-26 L-16,-38 L0,-30 L16,-38 L10,-26 C30,-20 40,0 30,22 Z",
                       colour, 4), path("M-14,-6 C-6,0 4,-2 12,6", stroke=WHITE, sw=3, opacity=0.4)], x, y, s)


def tyre(x, y, s=1.0):
    return t([ellipse(0, 0, 30, 14, "#33363b", stroke=OUT, sw=4), ellipse(0, -2, 14, 6, mix(DULL_GROUND, "#000000",
                                                                                           0.25))], x, y, s)


def barrel(x, y, s=1.0, colour="#9c6a3a"):
    return t([rect(-18, -44, 36, 46, colour, rx=5, stroke=OUT, sw=4), path("M-18,-30 L18,-30 M-18,-12 L18,-12",
                                                                            stroke=OUT, sw=3),
              ellipse(0, -44, 18, 5, mix(colour, "#000000", 0.3), stroke=OUT, sw=3),
              circle(6, -22, 3, "#6e3f1f")], x, y, s)


def dry_tuft(x, y):
    return tuft(x, y, "#9a8a5a")


def fly(x, y):
    return [circle(x, y, 2.5, "#33363b"), ellipse(x - 3, y - 3, 3, 2, WHITE, opacity=0.7),
            ellipse(x + 3, y - 3, 3, 2, WHITE, opacity=0.7)]


def butterfly(x, y, colour="#ff8fb1", s=1.0):
    return t([ellipse(-7, -4, 8, 6, colour, stroke=OUT, sw=2), ellipse(7, -4, 8, 6, colour, stroke=OUT, sw=2),
              ellipse(-5, 5, 5, 4, colour, stroke=OUT, sw=2), ellipse(5, 5, 5, 4, colour, stroke=OUT, sw=2),
              rect(-1.5, -8, 3, 16, OUT, rx=1.5)], x, y, s, -10)


def flowers(n, salt, y0=220, y1=320, colours=("#ff6f91", "#ffd447", "#ffffff", "#c39bff", "#ff9f43")):
    out = []
    for i in range(n):
        x = 40 + _rand(i, salt) * 420
        y = y0 + _rand(i, salt + 1) * (y1 - y0)
        dx = (x - 250) / 236
        dy = (y - 268) / 80
        if dx * dx + dy * dy > 0.8 or (150 < x < 350 and y > 292):
            continue
        out += flower(x, y - 20, colours[i % len(colours)], 0.9 + _rand(i, salt + 2) * 0.5)
    return out


def grass_tufts(n, salt, colour="#3f8f2f"):
    out = []
    for i in range(n):
        x = 50 + _rand(i, salt) * 400
        y = 220 + _rand(i, salt + 1) * 100
        dx, dy = (x - 250) / 236, (y - 268) / 80
        if dx * dx + dy * dy > 0.8:
            continue
        out += tuft(x, y, colour)
    return out


def fence(x0, x1, base, colour="#e9d3a2", broken=False):
    out = []
    xs = list(range(int(x0), int(x1) + 1, 34))
    for i, x in enumerate(xs):
        if broken and i % 3 == 1:
            out.append(t([rect(-6, -40, 12, 40, colour, stroke=OUT, sw=3)], x, base, 1, 70))
            continue
        out.append(poly([(x - 7, base), (x - 7, base - 44), (x, base - 52), (x + 7, base - 44), (x + 7, base)], colour,
                        stroke=OUT, sw=3))
    if not broken:
        out.insert(0, rect(x0 - 10, base - 36, x1 - x0 + 20, 8, mix(colour, "#000000", 0.15), stroke=OUT, sw=3))
    return out


def bench(x, base, s=1.0):
    return [t([rect(-52, -14, 8, 16, "#4b5058", stroke=OUT, sw=3), rect(44, -14, 8, 16, "#4b5058", stroke=OUT, sw=3),
               rect(-58, -50, 116, 11, "#cf8f4e", rx=3, stroke=OUT, sw=3.5),
               rect(-58, -36, 116, 11, "#cf8f4e", rx=3, stroke=OUT, sw=3.5),
               rect(-62, -22, 124, 11, "#e9b877", rx=3, stroke=OUT, sw=3.5)], x, base, s)]


def sorting_bin(x, base, name, s=1.0, lid_open=False):
    col = MATERIALS[name]["bin"]
    w, h = 46, 62
    parts = [path(f"M{-w / 2},{-h} L{w / 2},{-h} L{w / 2 - 4},0 L{-w / 2 + 4},0 Z", fill=col, stroke=OUT, sw=3.5),
             rect(-w / 2 - 4, -h - 10, w + 8, 12, mix(col, "#000000", 0.2), rx=4, stroke=OUT, sw=3.5),
             circle(0, -h / 2, 10, "#fff8ea", stroke=OUT, sw=2.5),
             rect(-w / 2 + 6, -h + 6, 6, h - 14, WHITE, opacity=0.3)]
    return [t(parts, x, base, s)]


def sun_rays(x, y, r):
    out = []
    for k in range(8):
        a = math.radians(k * 45 + 10)
        out.append(path(f"M{fmt(x + math.cos(a) * r * 1.25)},{fmt(y + math.sin(a) * r * 1.25)} "
                        f"L{fmt(x + math.cos(a) * r * 1.6)},{fmt(y + math.sin(a) * r * 1.6)}", stroke="#f2a81d", sw=5))
    return out + [circle(x, y, r, "#ffd447", stroke="#f2a81d", sw=4)]


def smoke(x, y, s=1.0, colour="#8a8f96"):
    return [t([circle(0, 0, 12, colour, opacity=0.7), circle(14, -16, 16, colour, opacity=0.6),
               circle(4, -38, 20, colour, opacity=0.5)], x, y, s)]


def sparkle(x, y, s=1.0):
    return [t([path("M0,-12 L3,-3 L12,0 L3,3 L0,12 L-3,3 L-12,0 L-3,-3 Z", fill=WHITE, stroke="#f2c14e", sw=2)], x, y,
              s)]


def litter_field(salt, n=9, area=((70, 420), (210, 300))):
    out = []
    kinds = [lambda x, y, r: bottle(x, y, r + 80), lambda x, y, r: can(x, y, r + 70), lambda x, y, r: paper(x, y, r),
             lambda x, y, r: packet(x, y, r), lambda x, y, r: can(x, y, r + 90, "#3b82d1"),
             lambda x, y, r: bottle(x, y, r - 70, "#abe2ae")]
    for i in range(n):
        x = area[0][0] + _rand(i, salt) * (area[0][1] - area[0][0])
        y = area[1][0] + _rand(i, salt + 1) * (area[1][1] - area[1][0])
        if 150 < x < 350 and y > 290:
            continue
        out.append(kinds[i % len(kinds)](x, y, (_rand(i, salt + 2) - 0.5) * 40))
    return out


# ---------------------------------------------------------------- level 1: forest
def p1_pred():
    parts = patch(DULL_GROUND)
    parts += [dry_tuft(70 + i * 52, 250 + (i % 3) * 18)[0] for i in range(8)]
    parts += [t([path("M-40,0 L40,-6", stroke="#6e3f1f", sw=12), path("M10,-4 L24,-22", stroke="#6e3f1f", sw=7)],
                330, 236)]
    parts += litter_field(1, 12)
    parts += [bag(110, 240, 0.9), tyre(400, 262, 0.9)]
    parts += fly(120, 196) + fly(132, 186) + fly(404, 226)
    return doc(parts)


def p1_po():
    parts = patch(GRASS)
    parts += grass_tufts(14, 2)
    parts += flowers(70, 3, 200, 330)
    # A beehive box on legs, and butterflies over the flowers.
    parts += [t([rect(-30, -64, 60, 52, "#f5c12e", rx=4, stroke=OUT, sw=4), rect(-36, -72, 72, 12, "#cf8f4e", rx=3,
                                                                                 stroke=OUT, sw=4),
                 path("M-30,-46 L30,-46 M-30,-30 L30,-30", stroke=OUT, sw=3), rect(-8, -22, 16, 8, OUT, rx=3),
                 rect(-26, -12, 6, 16, "#8b5a2b", stroke=OUT, sw=2.5), rect(20, -12, 6, 16, "#8b5a2b", stroke=OUT,
                                                                             sw=2.5)], 410, 250)]
    parts += [circle(444, 170, 5, "#ffd447", stroke=OUT, sw=2), circle(462, 188, 5, "#ffd447", stroke=OUT, sw=2)]
    parts += [butterfly(120, 150, "#ff8fb1"), butterfly(250, 130, "#8fb8ff", 1.1), butterfly(330, 170, "#ffd447")]
    parts += bench(160, 238, 0.8)
    return doc(parts)


def p2_pred():
    parts = patch("#a89472")
    parts += [ellipse(180 + i * 60, 250 + (i % 2) * 20, 34, 10, "#7d6a4c", opacity=0.6) for i in range(4)]
    parts += fence(60, 200, 214, "#b9a27a", broken=True)
    parts += [bag(300, 236, 1.2), bag(350, 248, 1.0, "#3b3f46"), bag(260, 252, 0.8, "#5d6670"), tyre(410, 266)]
    parts += litter_field(4, 8)
    parts += [t(tuft(0, 0, "#8a7a44"), 120, 268), t(tuft(0, 0, "#8a7a44"), 430, 236)]
    parts += fly(300, 190) + fly(318, 178) + fly(340, 196)
    return doc(parts)


def _compost_bin(x, base):
    out = [rect(x - 44, base - 70, 88, 70, "#8b5a2b", stroke=OUT, sw=4)]
    for k in range(4):
        out.append(rect(x - 44, base - 70 + k * 17, 88, 13, "#b7834a", stroke=OUT, sw=3))
    out += [ellipse(x, base - 72, 40, 10, "#6e4a2a", stroke=OUT, sw=3),
            path(f"M{x - 20},{base - 76} C{x - 10},{base - 96} {x + 6},{base - 90} {x + 12},{base - 104}",
                 stroke="#5cbf4a", sw=5)]
    return out


def _veg_bed(x, base, w, plant):
    out = [rect(x, base - 28, w, 28, "#8b5a2b", rx=4, stroke=OUT, sw=4), rect(x + 6, base - 26, w - 12, 10,
                                                                              "#6e4a2a")]
    for k in range(int(w // 34)):
        px = x + 20 + k * 34
        if plant == "cabbage":
            out += [circle(px, base - 34, 14, "#7cd04a", stroke=OUT, sw=3), circle(px, base - 36, 6, "#b6ec8c")]
        else:
            out += [path(f"M{px},{base - 28} L{px - 8},{base - 50} M{px},{base - 28} L{px + 6},{base - 52}",
                         stroke="#4caf3e", sw=5), poly([(px - 6, base - 28), (px + 6, base - 28), (px, base - 14)],
                                                       "#f2871c", stroke=OUT, sw=2.5)]
    return out


def p2_po():
    parts = patch("#9ed46a")
    parts += grass_tufts(8, 5)
    parts += _compost_bin(100, 240) + _compost_bin(196, 232)
    parts += _veg_bed(270, 244, 170, "cabbage") + _veg_bed(300, 294, 150, "carrot")
    # Sunflowers along the back.
    for i, x in enumerate((252, 300, 350, 420)):
        base = 206 + (i % 2) * 6
        parts += [path(f"M{x},{base} L{x},{base - 70}", stroke="#3f8f2f", sw=5),
                  circle(x, base - 80, 20, "#ffd447", stroke=OUT, sw=3.5), circle(x, base - 80, 9, "#8b5a2b")]
    parts += [t([outlined("M-22,-20 L18,-20 L22,6 L-18,6 Z", "#3b82d1", 3.5),
                 path("M18,-14 L40,-30", stroke=OUT, sw=8), path("M18,-14 L40,-30", stroke="#3b82d1", sw=4),
                 path("M-22,-14 C-36,-14 -36,2 -20,0", stroke=OUT, sw=4)], 70, 290)]
    parts += [butterfly(170, 150, "#ffffff")]
    return doc(parts)


def p3_pred():
    parts = patch("#a79a72")
    for i, (x, y) in enumerate(((90, 226), (180, 250), (300, 226), (400, 244), (250, 212))):
        parts += [ellipse(x, y + 6, 26, 7, "#000000", opacity=0.15),
                  path(f"M{x - 22},{y - 22} L{x - 22},{y} C{x - 22},{y + 8} {x + 22},{y + 8} {x + 22},{y} "
                       f"L{x + 22},{y - 22} Z", fill="#8b5a2b", stroke=OUT, sw=4),
                  ellipse(x, y - 22, 22, 8, "#e2b67c", stroke=OUT, sw=3.5),
                  ellipse(x, y - 22, 10, 3.5, "none", stroke="#b7834a", sw=2.5)]
    parts += [tyre(140, 282), tyre(150, 270, 0.9), barrel(360, 290, 0.9, "#7b8a6a")]
    parts += litter_field(7, 8)
    parts += smoke(360, 236, 0.7)
    return doc(parts)


def p3_po():
    parts = patch("#8fd061")
    parts += grass_tufts(10, 8)
    for i, (x, y, s) in enumerate(((90, 246, 0.75), (170, 226, 0.6), (300, 222, 0.65), (390, 246, 0.8),
                                   (250, 240, 0.5), (450, 262, 0.45))):
        parts += pine(x, y, s, ["#3f8f3a", "#4caf3e"][i % 2], 4) if i % 2 else round_tree(x, y, s, "#5cbf4a", 4)
        parts += [rect(x + 16 * s, y - 60 * s, 4, 60 * s, "#cf8f4e", stroke=OUT, sw=2)]
    # A birdhouse on a post and a bird.
    parts += [rect(196, 160, 8, 110, "#8b5a2b", stroke=OUT, sw=3), rect(178, 124, 44, 40, "#e8453c", stroke=OUT, sw=4),
              poly([(172, 128), (200, 104), (228, 128)], "#8b5a2b", stroke=OUT, sw=4),
              circle(200, 144, 8, OUT), rect(196, 156, 8, 4, OUT)]
    parts += [t([ellipse(0, 0, 14, 10, "#3b82d1", stroke=OUT, sw=3), circle(10, -8, 7, "#3b82d1", stroke=OUT, sw=3),
                 poly([(16, -8), (24, -6), (16, -4)], "#f2871c"), circle(11, -9, 1.8, OUT)], 236, 110)]
    parts += [t([rect(-10, -4, 20, 6, "#fff4dc", rx=2, stroke=OUT, sw=2),
                 path("M-12,-4 C-12,-18 12,-18 12,-4 Z", fill="#e8453c", stroke=OUT, sw=2.5),
                 circle(-4, -10, 2, WHITE)], 130, 292)]
    return doc(parts)


# ---------------------------------------------------------------- level 2: park
def _fountain(water):
    parts = [ellipse(250, 226, 150, 44, "#9aa3ae", stroke=OUT, sw=5),
             ellipse(250, 220, 130, 34, water, stroke=mix("#9aa3ae", OUT, 0.4), sw=4),
             rect(236, 150, 28, 72, "#b9c1cb", stroke=OUT, sw=4),
             ellipse(250, 150, 50, 14, "#b9c1cb", stroke=OUT, sw=4)]
    return parts


def p4_pred():
    parts = patch("#b5ad8c")
    parts += _fountain("#8a8f6a")
    parts += [path("M160,216 L190,226 L180,240", stroke=OUT, sw=3), path("M320,208 L300,222", stroke=OUT, sw=3)]
    parts += [bottle(200, 214, 70, "#abe2ae"), can(290, 222, 80), paper(240, 230, 10), packet(320, 226, -20),
              bag(140, 270, 0.8), can(380, 278, 100, "#3b82d1"), paper(100, 250, -30)]
    parts += [dry_tuft(70, 250)[0], dry_tuft(430, 260)[0]]
    return doc(parts)


def p4_po():
    parts = patch("#9ed46a")
    parts += _fountain("#6cc4ee")
    # Water jets and splashes.
    parts += [path("M250,150 C240,100 210,90 190,150 M250,150 C260,100 290,90 310,150 M250,150 L250,96",
                   stroke="#8fd4f5", sw=8), path("M250,150 C240,100 210,90 190,150 M250,150 C260,100 290,90 310,150",
                                                 stroke=WHITE, sw=3, opacity=0.7),
              circle(250, 92, 8, "#bfe6f4"), circle(190, 154, 5, WHITE), circle(310, 154, 5, WHITE)]
    parts += [t([ellipse(0, 0, 12, 6, "#f2871c", stroke=OUT, sw=2), poly([(-12, 0), (-20, -6), (-20, 6)], "#f2871c",
                                                                          stroke=OUT, sw=2)], 220, 222),
              t([ellipse(0, 0, 10, 5, "#e8453c", stroke=OUT, sw=2), poly([(10, 0), (17, -5), (17, 5)], "#e8453c",
                                                                          stroke=OUT, sw=2)], 290, 216)]
    parts += [ellipse(250, 220, 60, 6, WHITE, opacity=0.35)]
    for cx in (80, 420):
        parts += [ellipse(cx, 264, 54, 16, "#8b5a2b", stroke=OUT, sw=3.5)]
        parts += sum((flower(cx - 36 + k * 18, 246 - (k % 2) * 6, ["#ff6f91", "#ffd447", "#ffffff", "#c39bff",
                                                                    "#ff9f43"][k], 1.0) for k in range(5)), [])
    return doc(parts)


def p5_pred():
    parts = patch("#b9a57e")
    # A broken swing frame with a snapped seat.
    parts += [path("M110,250 L150,140 L190,250 M310,250 L350,140 L390,250", stroke=OUT, sw=12),
              path("M110,250 L150,140 L190,250 M310,250 L350,140 L390,250", stroke="#8a8f96", sw=6),
              path("M150,142 L262,142", stroke=OUT, sw=12), path("M150,142 L262,142", stroke="#8a8f96", sw=6),
              path("M220,142 L216,200 M240,142 L250,180", stroke="#6b6f75", sw=3),
              t([rect(-20, -4, 40, 8, "#8b5a2b", stroke=OUT, sw=2.5)], 236, 240, 1, 30)]
    parts += litter_field(13, 9)
    parts += [dry_tuft(80, 290)[0], dry_tuft(420, 280)[0]]
    return doc(parts)


def p5_po():
    parts = patch("#9ed46a")
    parts += [ellipse(370, 272, 80, 26, "#f3dc9c", stroke=OUT, sw=4)]
    # Swing.
    parts += [path("M70,250 L100,130 L130,250 M200,250 L230,130 L260,250", stroke=OUT, sw=12),
              path("M70,250 L100,130 L130,250 M200,250 L230,130 L260,250", stroke="#cf8f4e", sw=6),
              path("M98,132 L232,132", stroke=OUT, sw=12), path("M98,132 L232,132", stroke="#e9b877", sw=6),
              path("M150,134 L150,206 M180,134 L180,206", stroke=OUT, sw=3),
              rect(142, 204, 46, 9, "#e8453c", rx=3, stroke=OUT, sw=3)]
    # Slide.
    parts += [rect(330, 146, 10, 104, "#cf8f4e", stroke=OUT, sw=3), rect(372, 146, 10, 104, "#cf8f4e", stroke=OUT,
                                                                         sw=3),
              rect(326, 140, 60, 12, "#3b82d1", stroke=OUT, sw=3),
              path("M384,146 C420,160 430,230 470,250", stroke=OUT, sw=20),
              path("M384,146 C420,160 430,230 470,250", stroke="#f5c12e", sw=13),
              path("M338,160 L372,160 M338,186 L372,186 M338,212 L372,212", stroke=OUT, sw=4)]
    parts += [t([rect(-10, -8, 20, 12, "#e8453c", rx=3, stroke=OUT, sw=2.5),
                 path("M-10,-8 L-4,-20 L4,-20 L10,-8", fill="none", stroke=OUT, sw=2.5)], 400, 278),
              t([poly([(-14, 0), (14, 0), (0, -22)], "#ffd447", stroke=OUT, sw=2.5)], 350, 268)]
    parts += flowers(16, 14, 250, 320)
    return doc(parts)


def p6_pred():
    parts = patch("#b7ad8a")
    parts += [t([path("M-30,-70 L30,-70 L26,0 L-26,0 Z", fill="#6b6f75", stroke=OUT, sw=4),
                 rect(-34, -80, 68, 12, "#55595f", rx=4, stroke=OUT, sw=4)], 250, 240)]
    parts += [bag(230, 166, 0.8), bag(270, 160, 0.9, "#5d6670"), bottle(210, 178, -30), can(296, 178, 40),
              packet(250, 150, 10)]
    parts += [bag(180, 244, 1.0), bag(330, 250, 0.9, "#3b3f46")] + litter_field(16, 10, ((80, 420), (230, 300)))
    parts += fly(230, 120) + fly(252, 110) + fly(276, 124) + fly(300, 112)
    return doc(parts)


def p6_po():
    parts = patch("#9ed46a")
    # A shelter roof over a row of sorting bins.
    parts += [rect(96, 110, 10, 140, "#8b5a2b", stroke=OUT, sw=3), rect(394, 110, 10, 140, "#8b5a2b", stroke=OUT,
                                                                        sw=3),
              poly([(76, 118), (250, 78), (424, 118), (424, 130), (76, 130)], "#38a455", stroke=OUT, sw=4),
              circle(250, 104, 14, "#fff8ea", stroke=OUT, sw=3)]
    for k in range(3):
        a = math.radians(-90 + k * 120)
        parts.append(circle(250 + 6 * math.cos(a), 104 + 6 * math.sin(a), 3, "#38a455"))
    for i, name in enumerate(["plast", "papier", "sklo", "bio", "textil"]):
        parts += sorting_bin(138 + i * 56, 246, name, 0.95)
    parts += round_tree(460, 270, 0.8, "#5cbf4a", 4) + bush_parts(46, 276, 0.6)
    parts += flowers(10, 17, 262, 322)
    return doc(parts)


# ---------------------------------------------------------------- level 3: river
def _shore(water, land, land_cy):
    """An oval of water with a bank of land laid over part of it: land below (land_cy > 268) leaves a lake at the
    back, land above leaves the river's edge at the front."""
    parts = patch(water)
    parts += [ellipse(250, land_cy + 6, 212, 58, mix(land, OUT, 0.35)),
              ellipse(250, land_cy, 212, 58, land, stroke=mix(land, OUT, 0.5), sw=4)]
    return parts


def p7_pred():
    parts = _shore("#7f9a70", "#8f8060", 292)
    parts += [bottle(120, 220, 80, "#abe2ae"), can(330, 214, 100), packet(400, 222, 20), tyre(230, 216, 0.8)]
    parts += [ellipse(130, 262, 60, 14, "#6e6147"), ellipse(360, 276, 50, 12, "#6e6147")]
    parts += litter_field(19, 8, ((60, 440), (250, 300)))
    parts += [t([path("M-20,0 L20,-30", stroke=OUT, sw=9), path("M-20,0 L20,-30", stroke="#8b5a2b", sw=4)], 440, 260)]
    return doc(parts)


def p7_po():
    parts = _shore("#5fb4e3", "#f3dc9c", 292)
    parts += [path(f"M{x},{y} q12,-7 24,0 q12,7 24,0", stroke=WHITE, sw=3.5, opacity=0.8)
              for x, y in ((90, 224), (200, 212), (420, 222))]
    # The jetty runs from the sand out over the water, narrowing into the distance.
    parts += [rect(332, 168, 7, 30, "#8b5a2b", stroke=OUT, sw=2.5), rect(381, 168, 7, 30, "#8b5a2b", stroke=OUT,
                                                                          sw=2.5),
              poly([(316, 262), (404, 262), (388, 168), (332, 168)], "#cf8f4e", stroke=OUT, sw=4)]
    parts += [path(f"M{fmt(316 + k * 0.16 * 16)},{fmt(262 - k * 9.4)} L{fmt(404 - k * 0.16 * 16)},{fmt(262 - k * 9.4)}",
                   stroke="#a9683a", sw=2.5) for k in range(1, 10)]
    parts += [rect(326, 150, 6, 30, "#8b5a2b", stroke=OUT, sw=2.5), rect(388, 150, 6, 30, "#8b5a2b", stroke=OUT,
                                                                          sw=2.5)]
    parts += [t([path("M-40,0 L40,0 L30,16 L-30,16 Z", fill="#e8453c", stroke=OUT, sw=3.5),
                 rect(-2, -44, 4, 44, "#8b5a2b"), poly([(2, -42), (2, -8), (30, -10)], WHITE, stroke=OUT, sw=3)],
                160, 200)]
    # A parasol and a towel on the sand.
    parts += [path("M110,290 L110,220", stroke=OUT, sw=5),
              path("M60,226 C70,190 150,190 160,226 Z", fill="#ff6f91", stroke=OUT, sw=4),
              path("M93,226 C96,200 124,200 127,226 Z", fill="#fff4dc"),
              rect(380, 262, 70, 26, "#3b82d1", rx=5, stroke=OUT, sw=3.5), rect(380, 270, 70, 8, WHITE, opacity=0.7),
              t([circle(0, 0, 12, "#ffd447", stroke=OUT, sw=3), path("M-12,0 L12,0 M0,-12 L0,12", stroke="#e8453c",
                                                                      sw=3)], 190, 276)]
    return doc(parts)


def _pond(colour):
    return [ellipse(250, 240, 170, 54, mix(colour, OUT, 0.3)), ellipse(250, 236, 160, 48, colour)]


def p8_pred():
    parts = patch("#9e9a6e")
    parts += _pond("#7b8d5c")
    parts += [bottle(190, 226, 80, "#abe2ae"), can(280, 244, 90), bag(320, 226, 0.7, "#5d6670"),
              paper(230, 250, 20), bottle(350, 246, -80)]
    # An old shopping cart tipped in the water.
    parts += [t([path("M-30,-20 L30,-20 L22,10 L-22,10 Z", fill="none", stroke="#8a8f96", sw=5),
                 path("M-20,-20 L-16,10 M0,-20 L0,10 M20,-20 L16,10", stroke="#8a8f96", sw=3),
                 circle(-16, 18, 6, "#33363b"), circle(16, 18, 6, "#33363b")], 140, 240, 1, -18)]
    parts += [dry_tuft(80, 270)[0], dry_tuft(430, 264)[0]]
    parts += fly(200, 190) + fly(214, 180)
    return doc(parts)


def p8_po():
    parts = patch("#9ed46a")
    parts += _pond("#5fb4e3")
    parts += [ellipse(250, 226, 90, 12, WHITE, opacity=0.25)]
    for x, y in ((170, 248), (310, 228), (350, 252)):
        parts += [path(f"M{x - 16},{y} A16,8 0 1 1 {x + 12},{y - 6} L{x},{y} Z", fill="#5cbf4a", stroke=OUT, sw=3)]
    parts += flower(310, 218, "#ff8fb1", 1.0)
    # Ducks.
    for x, y, s in ((220, 232, 1.0), (260, 240, 0.7)):
        parts += [t([ellipse(0, 0, 20, 11, WHITE, stroke=OUT, sw=3), circle(14, -12, 9, "#38a455", stroke=OUT, sw=3),
                     poly([(22, -12), (32, -10), (22, -7)], "#f2871c", stroke=OUT, sw=2), circle(16, -14, 2, OUT)],
                    x, y, s)]
    # A frog.
    parts += [t([ellipse(0, 0, 12, 8, "#7cd04a", stroke=OUT, sw=2.5), circle(-6, -7, 4, WHITE, stroke=OUT, sw=2),
                 circle(6, -7, 4, WHITE, stroke=OUT, sw=2), circle(-6, -7, 1.5, OUT), circle(6, -7, 1.5, OUT)],
                170, 240)]
    for x in (92, 118, 400, 424):
        parts += [path(f"M{x},246 L{x - 4},190 M{x + 8},246 L{x + 10},200", stroke="#3f8f2f", sw=4),
                  ellipse(x - 4, 188, 4, 10, "#8b5a2b", stroke=OUT, sw=2)]
    return doc(parts)


def p9_pred():
    parts = _shore("#7f9a70", "#8f8060", 238)
    # A collapsed shed: leaning walls, a broken roof, loose planks.
    parts += [t([rect(-70, -90, 140, 90, "#8a7a5e", stroke=OUT, sw=4),
                 path("M-70,-60 L70,-60 M-70,-30 L70,-30", stroke=OUT, sw=3),
                 poly([(-84, -86), (10, -130), (60, -110), (84, -86)], "#6b5d48", stroke=OUT, sw=4),
                 rect(-20, -56, 36, 56, "#4a3c2c", stroke=OUT, sw=3)], 220, 228, 1, -6)]
    parts += [t([rect(-40, -5, 80, 10, "#8a7a5e", stroke=OUT, sw=3)], 350, 226, 1, 20),
              t([rect(-36, -5, 72, 10, "#8a7a5e", stroke=OUT, sw=3)], 380, 214, 1, -12)]
    parts += [barrel(100, 228, 0.9, "#6b7a5a"), barrel(128, 236, 0.8, "#7b6a4a")]
    parts += [ellipse(300, 258, 40, 6, "#3a3d42", opacity=0.6), ellipse(290, 258, 20, 3, "#b39ddb", opacity=0.7)]
    return doc(parts)


def p9_po():
    parts = _shore("#5fb4e3", "#9ed46a", 238)
    parts += [path(f"M{x},{y} q12,-7 24,0 q12,7 24,0", stroke=WHITE, sw=3.5, opacity=0.8)
              for x, y in ((80, 316), (390, 318))]
    # A neat boathouse on stilts with canoes.
    parts += [rect(140, 132, 180, 100, "#e9b877", stroke=OUT, sw=4)]
    parts += [path(f"M{140 + k * 30},132 L{140 + k * 30},232", stroke="#cf8f4e", sw=3) for k in range(1, 6)]
    parts += [poly([(124, 136), (230, 80), (336, 136)], "#d9473b", stroke=OUT, sw=4),
              rect(200, 170, 60, 62, "#8b5a2b", stroke=OUT, sw=4), circle(230, 112, 12, "#bfe6f4", stroke=OUT, sw=3),
              rect(130, 230, 200, 12, "#cf8f4e", stroke=OUT, sw=3)]
    parts += [rect(150 + k * 44, 240, 8, 26, "#8b5a2b", stroke=OUT, sw=2.5) for k in range(5)]
    # Life ring, flag, and two canoes.
    parts += [circle(170, 180, 14, "none", stroke=OUT, sw=10), circle(170, 180, 14, "none", stroke="#e8453c", sw=6),
              path("M330,132 L330,64", stroke=OUT, sw=4), poly([(332, 64), (366, 74), (332, 86)], "#5cbf4a", stroke=OUT,
                                                                sw=3)]
    parts += [t([path("M-50,0 C-30,14 30,14 50,0 C30,-4 -30,-4 -50,0 Z", fill="#f2871c", stroke=OUT, sw=3.5)], 360,
                326), t([path("M-44,0 C-26,12 26,12 44,0 C26,-4 -26,-4 -44,0 Z", fill="#3b82d1", stroke=OUT, sw=3.5)],
                        150, 322)]
    return doc(parts)


# ---------------------------------------------------------------- level 4: city
def _asphalt():
    return patch("#8a8f96", rim="#5d6670")


def _car(x, base, colour, s=1.0):
    return [t([path("M-60,-20 L-44,-44 L30,-44 L50,-20 L62,-18 L62,0 L-62,0 L-62,-18 Z", fill=colour, stroke=OUT,
                    sw=4),
               path("M-38,-38 L-26,-24 L0,-24 L0,-38 Z M6,-38 L6,-24 L38,-24 L26,-38 Z", fill="#bfe6f4", stroke=OUT,
                    sw=3),
               circle(-36, 0, 13, "#33363b", stroke=OUT, sw=3), circle(36, 0, 13, "#33363b", stroke=OUT, sw=3),
               circle(-36, 0, 5, "#b9c1cb"), circle(36, 0, 5, "#b9c1cb")], x, base, s)]


def p10_pred():
    parts = _asphalt()
    parts += [path(f"M{x},214 L{x - 16},300", stroke=WHITE, sw=5, opacity=0.8) for x in (110, 210, 310, 410)]
    parts += _car(160, 256, "#d9473b") + _car(360, 250, "#8a8f96", 0.95)
    parts += smoke(96, 250, 0.8) + smoke(292, 240, 0.7)
    parts += [packet(250, 284, 20), can(440, 280, 80)]
    return doc(parts)


def _bike(x, base, colour, s=1.0):
    return [t([circle(-26, -18, 18, "none", stroke=OUT, sw=4), circle(26, -18, 18, "none", stroke=OUT, sw=4),
               path("M-26,-18 L-6,-18 L12,-44 L-14,-44 Z M-6,-18 L-16,-52 M12,-44 L26,-18 M12,-44 L10,-56",
                    stroke=OUT, sw=7), path("M-26,-18 L-6,-18 L12,-44 L-14,-44 Z M-6,-18 L-16,-52 M12,-44 L26,-18",
                                           stroke=colour, sw=3.5),
               rect(-24, -56, 16, 5, OUT, rx=2), path("M4,-58 L16,-56", stroke=OUT, sw=4)], x, base, s)]


def p10_po():
    parts = patch("#c9c2b0", rim="#9a907a")
    parts += [ellipse(250, 280, 200, 40, "#9ed46a")]
    # A bike-share shelter with a green roof, racks of bikes, and trees.
    parts += [rect(116, 120, 8, 118, "#4b5a68", stroke=OUT, sw=3), rect(376, 120, 8, 118, "#4b5a68", stroke=OUT,
                                                                        sw=3),
              rect(100, 104, 300, 22, "#5cbf4a", rx=8, stroke=OUT, sw=4),
              ellipse(250, 104, 130, 12, "#7cd04a")]
    for k in range(3):
        parts += flower(150 + k * 100, 98, ["#ff6f91", "#ffd447", "#ffffff"][k], 0.9)
    for i, c in enumerate(("#3b82d1", "#e8453c", "#f5c12e", "#38a455")):
        parts += _bike(150 + i * 66, 236, c, 0.9)
    parts += round_tree(56, 276, 0.8, "#5cbf4a", 4) + round_tree(446, 280, 0.8, "#4caf3e", 4)
    parts += [t([rect(-10, -70, 20, 70, "#38a455", rx=4, stroke=OUT, sw=3),
                 path("M-4,-54 L4,-46 L-2,-46 L4,-36", stroke="#ffd447", sw=3)], 432, 228)]
    return doc(parts)


def p11_pred():
    parts = patch("#a5a39a", rim="#77746a")
    parts += [rect(60, 96, 380, 150, "#9aa0a6", stroke=OUT, sw=5)]
    parts += [path(f"M60,{y} L440,{y}", stroke="#85898e", sw=3) for y in (146, 196)]
    parts += [path(f"M{x},{96 + (k % 2) * 50} L{x},{146 + (k % 2) * 50}", stroke="#85898e", sw=3)
              for k, x in enumerate((130, 210, 290, 370, 170, 250, 330, 410))]
    # Scribbles on the wall and a crack.
    parts += [path("M100,150 C130,110 160,190 190,130 C200,110 220,150 240,120", stroke="#8e5bc8", sw=6, opacity=0.8),
              path("M300,200 C320,170 340,220 370,180", stroke="#d9473b", sw=6, opacity=0.8),
              path("M400,96 L388,130 L398,150 L384,190", stroke=OUT, sw=3)]
    parts += litter_field(22, 8, ((80, 420), (256, 300)))
    return doc(parts)


def p11_po():
    parts = patch("#c9c2b0", rim="#9a907a")
    parts += [rect(60, 96, 380, 150, "#b7a48a", stroke=OUT, sw=5)]
    # Planter rows full of leaves and flowers cover the wall.
    for r, y in enumerate((100, 148, 196)):
        parts += [rect(70, y + 34, 360, 12, "#8b5a2b", rx=4, stroke=OUT, sw=3)]
        for k in range(12):
            x = 86 + k * 30 + (r % 2) * 12
            parts += [circle(x, y + 26, 16, ["#5cbf4a", "#4caf3e", "#7cd04a"][(k + r) % 3], stroke=OUT, sw=2.5)]
            if (k + r) % 3 == 0:
                parts += [circle(x + 4, y + 18, 6, ["#ff6f91", "#ffd447", "#ffffff"][k % 3], stroke=OUT, sw=2)]
    parts += bench(250, 292, 0.8)
    parts += [t([ellipse(0, 0, 12, 9, "#d9473b", stroke=OUT, sw=2.5), circle(9, -7, 6, "#d9473b", stroke=OUT, sw=2.5),
                 poly([(14, -7), (21, -5), (14, -3)], "#f2c14e"), circle(10, -8, 1.5, OUT)], 410, 88)]
    parts += flowers(6, 23, 270, 320)
    return doc(parts)


def p12_pred():
    parts = patch("#a5a39a", rim="#77746a")
    # A heap of everything thrown together: an old TV, bags, bottles, a broken chair.
    parts += [outlined("M90,262 C110,170 190,130 250,128 C320,130 400,180 420,262 Z", "#7b7466", 5)]
    parts += [t([rect(-36, -30, 72, 56, "#4b5058", rx=6, stroke=OUT, sw=4), rect(-28, -22, 46, 40, "#7aa0b8",
                                                                                  stroke=OUT, sw=3),
                 path("M-20,-14 L6,10", stroke=WHITE, sw=3)], 200, 176, 1, -10)]
    parts += [bag(290, 170, 1.0), bag(330, 214, 0.9, "#5d6670"), bottle(150, 220, 60, "#abe2ae"), can(250, 220, 30),
              packet(370, 240, -10), paper(130, 250, 20), tyre(260, 250, 0.9)]
    parts += [t([path("M-20,0 L20,0 M-16,0 L-20,30 M16,0 L24,30 M-20,0 L-24,-30", stroke="#8b5a2b", sw=6)], 400, 186,
                1, 30)]
    parts += fly(240, 110) + fly(262, 100) + fly(300, 118)
    return doc(parts)


def _container(x, base, w, h, name):
    col = MATERIALS[name]["bin"]
    return [rect(x - w / 2, base - h, w, h, col, rx=8, stroke=OUT, sw=4),
            rect(x - w / 2 + 8, base - h + 8, w - 16, 10, mix(col, "#000000", 0.25), rx=4),
            circle(x, base - h / 2 + 6, 14, "#fff8ea", stroke=OUT, sw=3),
            rect(x - w / 2 + 6, base - h + 24, 8, h - 34, WHITE, opacity=0.3)]


def p12_po():
    parts = patch("#d8cfb8", rim="#a89a7c")
    # A tidy recycling yard: tall containers in the material colours, a roof over the e-waste corner.
    parts += fence(62, 438, 170, "#e9d3a2")
    for i, (name, w, h) in enumerate((("sklo", 62, 90), ("papier", 70, 100), ("plast", 70, 100), ("zmes", 62, 86),
                                      ("ewaste", 70, 80))):
        parts += _container(100 + i * 76, 250 + (i % 2) * 8, w, h, name)
    parts += [rect(412, 150, 6, 80, "#4b5a68", stroke=OUT, sw=2.5),
              poly([(380, 150), (450, 150), (440, 134), (390, 134)], "#f2871c", stroke=OUT, sw=3)]
    parts += [circle(250, 110, 22, "#fff8ea", stroke=OUT, sw=4)]
    for k in range(3):
        a = math.radians(-90 + k * 120)
        parts.append(circle(250 + 10 * math.cos(a), 110 + 10 * math.sin(a), 5, "#38a455"))
    parts += [path("M250,132 L250,160", stroke=OUT, sw=5)]
    return doc(parts)


# ---------------------------------------------------------------- level 5: school
def _school(roof_parts):
    parts = [rect(80, 120, 340, 140, "#f7d9a8", stroke=OUT, sw=5)]
    parts += roof_parts
    for r in range(2):
        for k in range(6):
            if r == 1 and k in (2, 3):
                continue
            parts.append(rect(100 + k * 54, 140 + r * 56, 34, 34, "#bfe6f4", stroke=OUT, sw=3))
    parts += [rect(218, 204, 64, 56, "#8b5a2b", stroke=OUT, sw=4), path("M250,204 L250,260", stroke=OUT, sw=3)]
    return parts


def p13_pred():
    parts = patch("#b5ad8c")
    roof = [rect(70, 100, 360, 24, "#8a8f96", stroke=OUT, sw=5), rect(120, 70, 24, 34, "#85898e", stroke=OUT, sw=4)]
    parts += _school(roof) + smoke(132, 60, 0.9, "#6b6f75")
    parts += [dry_tuft(70, 280)[0], dry_tuft(430, 290)[0]] + litter_field(25, 5, ((70, 430), (266, 300)))
    return doc(parts)


def p13_po():
    parts = patch("#9ed46a")
    roof = [rect(70, 100, 360, 24, "#8a8f96", stroke=OUT, sw=5)]
    for k in range(5):
        x = 84 + k * 68
        roof += [poly([(x, 102), (x + 58, 102), (x + 50, 72), (x + 8, 72)], "#2f5e9e", stroke=OUT, sw=3.5),
                 path(f"M{x + 4},87 L{x + 54},87 M{x + 29},72 L{x + 29},102", stroke="#9fc8f0", sw=2)]
    parts += _school(roof) + sun_rays(440, 50, 22)
    parts += [path("M420,120 L420,60", stroke=OUT, sw=4), poly([(422, 60), (450, 70), (422, 80)], "#5cbf4a",
                                                              stroke=OUT, sw=3)]
    parts += sparkle(150, 64) + sparkle(330, 60, 0.8)
    parts += flowers(14, 26, 270, 320)
    return doc(parts)


def p14_pred():
    parts = patch("#8a8f96", rim="#5d6670")
    parts += [path("M120,230 L160,250 L150,280 L190,300", stroke=OUT, sw=3),
              path("M330,220 L350,260 L390,270", stroke=OUT, sw=3)]
    parts += [ellipse(250, 264, 120, 32, "none", stroke=WHITE, sw=4, opacity=0.7)]
    # A lonely basketball hoop and litter on the asphalt.
    parts += [rect(400, 110, 8, 150, "#6b6f75", stroke=OUT, sw=3), rect(370, 100, 60, 40, WHITE, stroke=OUT, sw=3),
              ellipse(400, 146, 16, 5, "none", stroke="#e8453c", sw=4)]
    parts += litter_field(28, 9, ((80, 380), (230, 300)))
    return doc(parts)


def p14_po():
    parts = patch("#9ed46a")
    # A glass greenhouse with tomatoes, raised beds, an apple tree and a scarecrow.
    parts += [rect(60, 140, 150, 100, "#d7f0f7", stroke=OUT, sw=4, opacity=0.9),
              poly([(50, 144), (135, 92), (220, 144)], "#e6f6fb", stroke=OUT, sw=4),
              path("M110,140 L110,240 M160,140 L160,240 M60,190 L210,190 M135,92 L135,140", stroke=OUT, sw=3)]
    for x in (80, 130, 180):
        parts += [path(f"M{x},238 L{x},200", stroke="#3f8f2f", sw=4), circle(x - 6, 210, 6, "#e8453c", stroke=OUT,
                                                                             sw=2),
                  circle(x + 6, 222, 6, "#e8453c", stroke=OUT, sw=2)]
    parts += _veg_bed(240, 262, 120, "cabbage") + _veg_bed(250, 302, 100, "carrot")
    parts += round_tree(420, 266, 1.4, "#4caf3e", 4)
    parts += [circle(400, 150, 7, "#e8453c", stroke=OUT, sw=2), circle(432, 160, 7, "#e8453c", stroke=OUT, sw=2),
              circle(416, 136, 7, "#e8453c", stroke=OUT, sw=2)]
    parts += [t([path("M0,0 L0,-90 M-30,-60 L30,-60", stroke="#8b5a2b", sw=6),
                 path("M-16,-62 L16,-62 L12,-24 L-12,-24 Z", fill="#3b82d1", stroke=OUT, sw=3),
                 circle(0, -76, 12, "#f3dc9c", stroke=OUT, sw=3), poly([(-18, -82), (18, -82), (0, -104)], "#e8453c",
                                                                       stroke=OUT, sw=3)], 320, 230)]
    parts += [butterfly(260, 150, "#ffd447")]
    return doc(parts)


def p15_pred():
    parts = patch("#a89472")
    parts += [outlined("M40,268 C110,180 200,150 260,150 C330,150 400,190 460,268 Z", "#b59a6c", 5)]
    # A smoky old generator with fuel barrels on the bare hill.
    parts += [t([rect(-50, -50, 100, 50, "#6b7a5a", rx=6, stroke=OUT, sw=4), rect(-40, -42, 40, 30, "#4b5058",
                                                                                  stroke=OUT, sw=3),
                 rect(20, -80, 14, 34, "#4b5058", stroke=OUT, sw=3), circle(-34, 2, 8, "#33363b"),
                 circle(34, 2, 8, "#33363b")], 250, 210)]
    parts += smoke(276, 120, 1.2, "#5d6670")
    parts += [barrel(150, 240, 0.9, "#9c3a2a"), barrel(380, 244, 0.9, "#6b7a5a")]
    parts += [ellipse(320, 250, 36, 7, "#3a3d42", opacity=0.6)]
    return doc(parts)


def p15_po():
    parts = patch("#9ed46a")
    parts += [outlined("M40,268 C110,180 200,150 260,150 C330,150 400,190 460,268 Z", "#7cc257", 5)]
    # A wind turbine on the hill and a charging post for e-bikes.
    base = (250, 160)
    parts += [poly([(242, 162), (246, 96), (254, 96), (258, 162)], "#f4f7fa", stroke=OUT, sw=3.5)]
    for k in range(3):
        a = 15 + k * 120
        parts.append(g([path("M0,0 C8,-22 6,-62 0,-82 C-6,-62 -6,-22 0,0 Z", fill=WHITE, stroke=OUT, sw=3.5)],
                       transform=f"translate(250 96) rotate({a})"))
    parts += [circle(250, 96, 8, "#dfe4ea", stroke=OUT, sw=3)]
    parts += [rect(354, 196, 26, 60, "#38a455", rx=5, stroke=OUT, sw=3.5),
              path("M362,212 L372,222 L364,222 L372,234", stroke="#ffd447", sw=3.5)]
    parts += _bike(420, 262, "#e8453c", 0.8) + _bike(96, 262, "#3b82d1", 0.8)
    parts += flowers(22, 29, 200, 310)
    return doc(parts)


PICTURES = {1: (p1_pred, p1_po), 2: (p2_pred, p2_po), 3: (p3_pred, p3_po), 4: (p4_pred, p4_po), 5: (p5_pred, p5_po),
            6: (p6_pred, p6_po), 7: (p7_pred, p7_po), 8: (p8_pred, p8_po), 9: (p9_pred, p9_po),
            10: (p10_pred, p10_po), 11: (p11_pred, p11_po), 12: (p12_pred, p12_po), 13: (p13_pred, p13_po),
            14: (p14_pred, p14_po), 15: (p15_pred, p15_po)}


def generate(root, write):
    out = []
    for pid, (pred, po) in PICTURES.items():
        out.append(write(root, f"map/projects/{pid}_pred.svg", pred()))
        out.append(write(root, f"map/projects/{pid}_po.svg", po()))
    return out
