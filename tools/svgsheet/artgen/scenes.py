"""Full-screen backgrounds (1080 x 1920, portrait): the main menu's landscape with a recycling town, and the calm
backdrop of the round screen."""
import math

from .common import (MATERIALS, OUT, WHITE, circle, document, ellipse, fmt, g, linear, mix, path, poly, radial, rect)

W, H = 1080, 1920


def _rand(i, salt=0.0):
    r = math.sin(i * 12.9898 + salt * 78.233) * 43758.5453
    return r - math.floor(r)


def hill(y0, amp, colour, waves, phase=0.0, stroke=None, sw=6):
    """A filled hill band from a wavy top edge down to the bottom of the screen."""
    pts = []
    n = 24
    for i in range(n + 1):
        x = -40 + (W + 80) * i / n
        y = y0 - amp * math.sin(phase + waves * math.pi * i / n) - amp * 0.3 * math.sin(phase * 2 + 3.1 * math.pi * i / n)
        pts.append((x, y))
    d = f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"
    for i in range(1, len(pts)):
        (x0, y0_), (x1, y1) = pts[i - 1], pts[i]
        d += f" Q{fmt(x0)},{fmt(y0_)} {fmt((x0 + x1) / 2)},{fmt((y0_ + y1) / 2)}"
    d += f" L{fmt(W + 40)},{H + 40} L-40,{H + 40} Z"
    return path(d, fill=colour, stroke=stroke, sw=sw if stroke else None), pts


def hill_y(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def cloud(cx, cy, s, opacity=1.0):
    parts = [ellipse(0, 18, 120, 34, mix("#ffffff", "#b9d9ee", 0.6)),
             circle(-62, 0, 44, WHITE), circle(0, -26, 62, WHITE), circle(62, -4, 48, WHITE),
             ellipse(0, 14, 118, 30, WHITE)]
    return g(parts, transform=f"translate({fmt(float(cx))} {fmt(float(cy))}) scale({fmt(float(s))})", opacity=opacity)


def house(x, base, w, h, wall, roof, solar=False, door="#8b5a2b"):
    roof_h = h * 0.55
    parts = [rect(x, base - h, w, h, wall, stroke=OUT, sw=5),
             poly([(x - 10, base - h + 2), (x + w / 2, base - h - roof_h), (x + w + 10, base - h + 2)], roof,
                  stroke=OUT, sw=5),
             rect(x + w * 0.4, base - h * 0.48, w * 0.22, h * 0.48, door, stroke=OUT, sw=4)]
    win = w * 0.2
    parts += [rect(x + w * 0.1, base - h * 0.75, win, win, "#bfe6f4", stroke=OUT, sw=4),
              rect(x + w * 0.7, base - h * 0.75, win, win, "#bfe6f4", stroke=OUT, sw=4)]
    if solar:
        # A panel lying on the right slope of the roof, with its cell lines.
        ax, ay = x + w / 2, base - h - roof_h
        dx, dy = (x + w + 10) - ax, (base - h + 2) - ay
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        p0 = (ax + dx * 0.32 + nx * 4, ay + dy * 0.32 + ny * 4)
        p1 = (ax + dx * 0.82 + nx * 4, ay + dy * 0.82 + ny * 4)
        depth = min(14.0, roof_h * 0.32)
        p2 = (p1[0] + nx * depth, p1[1] + ny * depth)
        p3 = (p0[0] + nx * depth, p0[1] + ny * depth)
        parts += [poly([p0, p1, p2, p3], "#2f5e9e", stroke=OUT, sw=3)]
        for t in (1 / 3, 2 / 3):
            qa = (p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t)
            qb = (qa[0] + nx * depth, qa[1] + ny * depth)
            parts.append(path(f"M{fmt(qa[0])},{fmt(qa[1])} L{fmt(qb[0])},{fmt(qb[1])}", stroke="#9fc8f0", sw=2))
    return parts


def tree(x, base, s, colour="#4caf3e"):
    return [rect(x - 7 * s, base - 40 * s, 14 * s, 42 * s, "#8b5a2b", stroke=OUT, sw=4),
            circle(x, base - 64 * s, 36 * s, colour, stroke=OUT, sw=5),
            circle(x - 12 * s, base - 76 * s, 12 * s, WHITE, opacity=0.25)]


def pine(x, base, s, colour="#3f8f3a"):
    return [rect(x - 6 * s, base - 20 * s, 12 * s, 22 * s, "#8b5a2b", stroke=OUT, sw=4),
            poly([(x - 34 * s, base - 16 * s), (x, base - 110 * s), (x + 34 * s, base - 16 * s)], colour, stroke=OUT,
                 sw=5)]


def turbine(x, base, s, angle):
    hub = (x, base - 220 * s)
    blades = []
    for k in range(3):
        a = angle + k * 120
        blades.append(g([path(f"M0,0 C{fmt(10 * s)},{fmt(-30 * s)} {fmt(8 * s)},{fmt(-90 * s)} 0,{fmt(-118 * s)} "
                              f"C{fmt(-8 * s)},{fmt(-90 * s)} {fmt(-8 * s)},{fmt(-30 * s)} 0,0 Z", fill=WHITE,
                              stroke=OUT, sw=4)],
                        transform=f"translate({fmt(float(hub[0]))} {fmt(float(hub[1]))}) rotate({fmt(float(a))})"))
    return [poly([(x - 9 * s, base), (x - 4 * s, base - 220 * s), (x + 4 * s, base - 220 * s), (x + 9 * s, base)],
                 "#f4f7fa", stroke=OUT, sw=4)] + blades + [circle(hub[0], hub[1], 10 * s, "#dfe4ea", stroke=OUT, sw=4)]


def mini_bin(x, base, colour, s=1.0):
    w, h = 44 * s, 58 * s
    return [path(f"M{fmt(x)},{fmt(base - h)} L{fmt(x + w)},{fmt(base - h)} L{fmt(x + w - 4 * s)},{fmt(base)} "
                 f"L{fmt(x + 4 * s)},{fmt(base)} Z", fill=colour, stroke=OUT, sw=4),
            rect(x - 4 * s, base - h - 10 * s, w + 8 * s, 12 * s, mix(colour, "#000000", 0.2), rx=4 * s, stroke=OUT,
                 sw=4),
            circle(x + w / 2, base - h / 2, 10 * s, "#fff8ea", stroke=OUT, sw=3)]


def flower(x, y, colour, s=1.0):
    petals = [circle(x + 9 * s * math.cos(math.radians(a)), y + 9 * s * math.sin(math.radians(a)), 7 * s, colour)
              for a in range(0, 360, 72)]
    return [path(f"M{fmt(x)},{fmt(y)} L{fmt(x)},{fmt(y + 28 * s)}", stroke="#2f7d2a", sw=4)] + petals + [
        circle(x, y, 5 * s, "#ffd447")]


def tuft(x, y, colour="#3f8f2f"):
    return [path(f"M{x - 14},{y} C{x - 12},{y - 14} {x - 8},{y - 22} {x - 4},{y - 26} M{x},{y} L{x + 2},{y - 30} "
                 f"M{x + 12},{y} C{x + 12},{y - 12} {x + 16},{y - 18} {x + 20},{y - 22}", stroke=colour, sw=5)]


def bg_menu():
    defs = [linear("sky", 0, 0, 0, 1150, [(0, "#6fc0ef"), (0.6, "#a9dcf6"), (1, "#e6f6fb")]),
            radial("sun", 840, 300, 260, [(0, "#fff6c8", 0.9), (0.45, "#ffe98a", 0.45), (1, "#ffe98a", 0)])]
    parts = [rect(0, 0, W, H, "url(#sky)"), circle(840, 300, 260, "url(#sun)"),
             circle(840, 300, 96, "#ffd447", stroke="#f2a81d", sw=8)]
    parts += [cloud(210, 250, 1.2), cloud(620, 520, 0.8, 0.95), cloud(980, 760, 0.9, 0.9), cloud(120, 860, 0.7, 0.85)]
    # Birds.
    for bx, by in ((420, 330), (470, 300), (520, 350)):
        parts.append(path(f"M{bx - 18},{by} Q{bx - 9},{by - 12} {bx},{by} Q{bx + 9},{by - 12} {bx + 18},{by}",
                          stroke="#4a5a6a", sw=4))
    far, far_pts = hill(1120, 40, "#b5dd9a", 2.2, 0.4, stroke=mix("#b5dd9a", OUT, 0.35), sw=5)
    parts.append(far)
    for tx, sc, ang in ((130, 0.9, 10), (290, 1.1, 50), (950, 1.0, 85)):
        parts += turbine(tx, hill_y(far_pts, tx) + 6, sc, ang)
    # The town on the far hill: houses with solar roofs, and a recycling centre with its bins.
    town = [(360, 70, 72, "#f7e0b5", "#d9473b", True), (450, 84, 88, "#ffd9c2", "#8b5a2b", False),
            (560, 64, 66, "#d7ecf7", "#3b82d1", True), (640, 90, 80, "#f4e6a0", "#d9473b", True),
            (740, 70, 74, "#e9dcf7", "#8e5bc8", False), (830, 64, 62, "#ffe1d6", "#38a455", True)]
    for x, w, h, wall, roof, solar in town:
        base = hill_y(far_pts, x + w / 2) + 14
        parts += house(x, base, w, h, wall, roof, solar)
    mid, mid_pts = hill(1330, 55, "#8fcd6a", 1.6, 2.0, stroke=mix("#8fcd6a", OUT, 0.35), sw=5)
    parts.append(mid)
    # Recycling centre on the middle hill, left.
    cbase = hill_y(mid_pts, 230) + 12
    parts += [rect(120, cbase - 150, 240, 150, "#f4efe3", stroke=OUT, sw=6),
              poly([(104, cbase - 148), (240, cbase - 214), (376, cbase - 148)], "#38a455", stroke=OUT, sw=6),
              rect(200, cbase - 96, 80, 96, "#8b5a2b", stroke=OUT, sw=5),
              circle(240, cbase - 170, 22, "#fff8ea", stroke=OUT, sw=4)]
    arrows = []
    for k in range(3):
        a = math.radians(-90 + k * 120)
        arrows.append(circle(240 + 11 * math.cos(a), cbase - 170 + 11 * math.sin(a), 5, "#38a455"))
    parts += arrows
    for i, name in enumerate(["plast", "papier", "sklo", "bio", "kov"]):
        parts += mini_bin(380 + i * 56, hill_y(mid_pts, 400 + i * 56) + 16, MATERIALS[name]["bin"], 0.9)
    for tx in (60, 700, 800, 1045):
        parts += tree(tx, hill_y(mid_pts, tx) + 12, 1.1 if tx != 800 else 0.9, "#4caf3e" if tx != 700 else "#5cbf4a")
    parts += pine(900, hill_y(mid_pts, 900) + 12, 1.0)
    near, near_pts = hill(1560, 60, "#6dbb4f", 1.3, 4.2, stroke=mix("#6dbb4f", OUT, 0.35), sw=6)
    parts.append(near)
    # A path winding down into the foreground.
    parts.append(path("M600,1540 C560,1620 700,1680 640,1760 C600,1820 500,1860 520,1960 L760,1960 C720,1860 840,1820 "
                      "860,1750 C880,1680 720,1620 700,1532 Z", fill="#e9d3a2", stroke=mix("#e9d3a2", OUT, 0.45), sw=6))
    front, _ = hill(1800, 40, "#5aaa40", 1.0, 1.0, stroke=mix("#5aaa40", OUT, 0.35), sw=6)
    parts.append(front)
    for i in range(16):
        x = 40 + _rand(i, 1) * 1000
        y = 1620 + _rand(i, 2) * 280
        if 460 < x < 880 and y < 1800:
            continue
        parts += flower(x, y, ["#ff8fb1", "#ffffff", "#ffd447", "#c39bff"][i % 4], 1.0 + _rand(i, 3) * 0.4)
    for i in range(14):
        parts += tuft(int(30 + _rand(i, 5) * 1020), int(1600 + _rand(i, 6) * 300))
    # Bushes at the screen corners frame the view.
    parts += [circle(-10, 1840, 110, "#4c9f3a", stroke=OUT, sw=6), circle(110, 1890, 90, "#57ad43", stroke=OUT, sw=6),
              circle(1090, 1830, 120, "#4c9f3a", stroke=OUT, sw=6), circle(960, 1900, 80, "#57ad43", stroke=OUT, sw=6)]
    return document(W, H, parts, defs)


def bg_round():
    defs = [linear("sky", 0, 0, 0, H, [(0, "#cdebf5"), (0.55, "#e4f4e6"), (1, "#cfe8c4")])]
    parts = [rect(0, 0, W, H, "url(#sky)")]
    # Soft, low-contrast confetti of material tints, kept away from nothing in particular: it sits under the board.
    tints = [MATERIALS[n]["tint"] for n in MATERIALS]
    for i in range(26):
        x = _rand(i, 11) * W
        y = _rand(i, 12) * H * 0.8
        s = 40 + _rand(i, 13) * 50
        a = (_rand(i, 14) - 0.5) * 60
        parts.append(rect(-s / 2, -s / 2, s, s, tints[i % len(tints)], rx=s * 0.22, opacity=0.28,
                          transform=f"translate({fmt(x)} {fmt(y)}) rotate({fmt(a)})"))
    parts += [cloud(180, 180, 1.0, 0.55), cloud(900, 420, 0.8, 0.5)]
    far, _ = hill(1560, 36, "#b9ddb0", 2.0, 1.3)
    near, _ = hill(1720, 40, "#a4d195", 1.4, 3.3)
    parts += [far, near]
    return document(W, H, parts, defs)


def generate(root, write):
    return [write(root, "ui/bg_menu.svg", bg_menu()), write(root, "ui/bg_round.svg", bg_round())]
