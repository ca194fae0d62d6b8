"""The generic board's pictures: cells (normal, obstacle, breakable with three hit pictures), ten piece colours
told apart by shape as well as colour, a row, column and adjacent bomb of every colour, the colour bomb and two
collectibles. Everything is 256 x 256 on a transparent canvas; pieces keep a margin so that the cell shows
around them.
"""
import math

from .common import (OUT, WHITE, circle, document, ellipse, fmt, g, line, mix, outlined, path, poly, rect,
                     star_points, arc_points, polyline_d)

SW = 9
CELL = "#f7ebd2"
CELL_EDGE = "#dcc59b"

# Colour name -> (fill, shape). The shapes alone tell the colours apart.
COLOURS = [
    ("yellow", "#f7c630", "circle"),
    ("blue", "#3a7fd5", "drop"),
    ("magenta", "#e0439c", "heart"),
    ("indigo", "#5148b8", "diamond"),
    ("green", "#4cae4c", "leaf"),
    ("teal", "#1c9e94", "hexagon"),
    ("red", "#d9473b", "square"),
    ("cyan", "#36c1e3", "triangle"),
    ("purple", "#9a5ccc", "moon"),
    ("orange", "#f2871c", "star"),
]


def _d(points):
    return polyline_d(points, closed=True)


def shape_path(shape, cx=128, cy=128, r=96):
    """The outline of a piece shape as a path, centred at (cx, cy), about r from centre to edge."""
    if shape == "circle":
        return (f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx + r)},{fmt(cy)} "
                f"A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx - r)},{fmt(cy)} Z")
    if shape == "drop":
        k = r / 96
        return (f"M{fmt(cx)},{fmt(cy - 100 * k)} C{fmt(cx + 30 * k)},{fmt(cy - 50 * k)} {fmt(cx + 84 * k)},"
                f"{fmt(cy - 6 * k)} {fmt(cx + 84 * k)},{fmt(cy + 34 * k)} C{fmt(cx + 84 * k)},{fmt(cy + 82 * k)} "
                f"{fmt(cx + 44 * k)},{fmt(cy + 100 * k)} {fmt(cx)},{fmt(cy + 100 * k)} C{fmt(cx - 44 * k)},"
                f"{fmt(cy + 100 * k)} {fmt(cx - 84 * k)},{fmt(cy + 82 * k)} {fmt(cx - 84 * k)},{fmt(cy + 34 * k)} "
                f"C{fmt(cx - 84 * k)},{fmt(cy - 6 * k)} {fmt(cx - 30 * k)},{fmt(cy - 50 * k)} {fmt(cx)},"
                f"{fmt(cy - 100 * k)} Z")
    if shape == "heart":
        k = r / 96
        return (f"M{fmt(cx)},{fmt(cy + 92 * k)} C{fmt(cx - 60 * k)},{fmt(cy + 50 * k)} {fmt(cx - 100 * k)},"
                f"{fmt(cy + 10 * k)} {fmt(cx - 100 * k)},{fmt(cy - 30 * k)} C{fmt(cx - 100 * k)},{fmt(cy - 72 * k)} "
                f"{fmt(cx - 64 * k)},{fmt(cy - 92 * k)} {fmt(cx - 42 * k)},{fmt(cy - 90 * k)} C{fmt(cx - 20 * k)},"
                f"{fmt(cy - 88 * k)} {fmt(cx - 6 * k)},{fmt(cy - 74 * k)} {fmt(cx)},{fmt(cy - 56 * k)} "
                f"C{fmt(cx + 6 * k)},{fmt(cy - 74 * k)} {fmt(cx + 20 * k)},{fmt(cy - 88 * k)} {fmt(cx + 42 * k)},"
                f"{fmt(cy - 90 * k)} C{fmt(cx + 64 * k)},{fmt(cy - 92 * k)} {fmt(cx + 100 * k)},{fmt(cy - 72 * k)} "
                f"{fmt(cx + 100 * k)},{fmt(cy - 30 * k)} C{fmt(cx + 100 * k)},{fmt(cy + 10 * k)} {fmt(cx + 60 * k)},"
                f"{fmt(cy + 50 * k)} {fmt(cx)},{fmt(cy + 92 * k)} Z")
    if shape == "diamond":
        return _d([(cx, cy - r * 1.05), (cx + r * 0.8, cy), (cx, cy + r * 1.05), (cx - r * 0.8, cy)])
    if shape == "leaf":
        k = r / 96
        return (f"M{fmt(cx - 82 * k)},{fmt(cy + 82 * k)} C{fmt(cx - 100 * k)},{fmt(cy - 20 * k)} "
                f"{fmt(cx - 30 * k)},{fmt(cy - 96 * k)} {fmt(cx + 92 * k)},{fmt(cy - 92 * k)} "
                f"C{fmt(cx + 96 * k)},{fmt(cy + 30 * k)} {fmt(cx + 20 * k)},{fmt(cy + 100 * k)} "
                f"{fmt(cx - 82 * k)},{fmt(cy + 82 * k)} Z")
    if shape == "hexagon":
        return _d([(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                   for a in range(0, 360, 60)])
    if shape == "square":
        s = r * 0.86
        q = s * 0.32
        return (f"M{fmt(cx - s + q)},{fmt(cy - s)} L{fmt(cx + s - q)},{fmt(cy - s)} Q{fmt(cx + s)},{fmt(cy - s)} "
                f"{fmt(cx + s)},{fmt(cy - s + q)} L{fmt(cx + s)},{fmt(cy + s - q)} Q{fmt(cx + s)},{fmt(cy + s)} "
                f"{fmt(cx + s - q)},{fmt(cy + s)} L{fmt(cx - s + q)},{fmt(cy + s)} Q{fmt(cx - s)},{fmt(cy + s)} "
                f"{fmt(cx - s)},{fmt(cy + s - q)} L{fmt(cx - s)},{fmt(cy - s + q)} Q{fmt(cx - s)},{fmt(cy - s)} "
                f"{fmt(cx - s + q)},{fmt(cy - s)} Z")
    if shape == "triangle":
        pts = [(cx, cy - r * 1.0), (cx + r * 1.0, cy + r * 0.78), (cx - r * 1.0, cy + r * 0.78)]
        # Rounded corners: each corner becomes a short curve.
        d = ""
        for i in range(3):
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % 3]
            p1 = (b[0] + (a[0] - b[0]) * 0.16, b[1] + (a[1] - b[1]) * 0.16)
            p2 = (b[0] + (c[0] - b[0]) * 0.16, b[1] + (c[1] - b[1]) * 0.16)
            d += ("M" if i == 0 else " L") + f"{fmt(p1[0])},{fmt(p1[1])} Q{fmt(b[0])},{fmt(b[1])} {fmt(p2[0])},{fmt(p2[1])}"
        return d + " Z"
    if shape == "moon":
        k = r / 96
        return (f"M{fmt(cx + 30 * k)},{fmt(cy - 92 * k)} A{fmt(96 * k)},{fmt(96 * k)} 0 1 0 {fmt(cx + 92 * k)},"
                f"{fmt(cy + 48 * k)} A{fmt(74 * k)},{fmt(74 * k)} 0 0 1 {fmt(cx + 30 * k)},{fmt(cy - 92 * k)} Z")
    if shape == "star":
        return _d(star_points(cx, cy + r * 0.08, r * 1.08, r * 0.5, 5))
    raise ValueError(shape)


def gem(shape, colour, cx=128, cy=128, r=96, sw=SW):
    """A piece shape: drop shadow, darker rim, face, inner gloss; the house outline."""
    d = shape_path(shape, cx, cy, r)
    inner = shape_path(shape, cx, cy - r * 0.04, r * 0.72)
    return [
        path(d, fill="#000000", opacity=0.18, transform="translate(0 9)"),
        outlined(d, mix(colour, "#000000", 0.22), sw),
        path(inner, fill=colour),
        path(shape_path(shape, cx - r * 0.2, cy - r * 0.26, r * 0.32), fill=WHITE, opacity=0.45),
        circle(cx - r * 0.34, cy - r * 0.42, r * 0.09, WHITE, opacity=0.85),
    ]


# ---------------------------------------------------------------- cells
def tile_normal():
    return document(256, 256, [
        rect(4, 4, 248, 248, CELL_EDGE, rx=34),
        rect(12, 10, 232, 228, CELL, rx=28),
        path("M40,22 L216,22", stroke=WHITE, sw=8, opacity=0.7),
    ])


def tile_obstacle():
    stones = [
        "M18,40 C18,26 28,16 44,16 L118,16 C130,16 136,26 136,38 L136,96 C136,108 128,116 116,116 L34,116 "
        "C24,116 18,108 18,98 Z",
        "M150,18 L214,18 C230,18 240,28 240,44 L240,100 C240,112 232,118 220,118 L160,118 C150,118 144,110 144,100 "
        "L144,30 C144,22 146,18 150,18 Z",
        "M20,140 C20,130 28,124 38,124 L84,124 C96,124 102,132 102,142 L102,220 C102,232 94,240 82,240 L40,240 "
        "C28,240 20,232 20,220 Z",
        "M112,134 C112,126 118,122 126,122 L222,122 C232,122 240,130 240,140 L240,222 C240,232 232,240 222,240 "
        "L128,240 C118,240 112,234 112,224 Z",
    ]
    body = [rect(2, 4, 252, 252, "#6b5a4a", rx=30), rect(2, 2, 252, 248, "#8d7b68", rx=30, stroke=OUT, sw=SW)]
    tones = ["#b7a691", "#a8957e", "#a08c75", "#bcaa94"]
    for s, t in zip(stones, tones):
        body += [path(s, fill="#000000", opacity=0.2, transform="translate(0 5)"), outlined(s, t, 6)]
    body += [
        path("M34,34 L80,34", stroke=WHITE, sw=7, opacity=0.5),
        path("M160,36 L200,36", stroke=WHITE, sw=7, opacity=0.5),
        path("M60,60 L74,80 L66,96", stroke=OUT, sw=4, opacity=0.55),
        path("M180,160 L196,176 L188,200", stroke=OUT, sw=4, opacity=0.55),
        circle(200, 80, 9, "#8a9a5b", opacity=0.8), circle(212, 88, 6, "#8a9a5b", opacity=0.8),
        circle(52, 204, 8, "#8a9a5b", opacity=0.8),
    ]
    return document(256, 256, body)


def tile_breakable(hits):
    """A cell under a wooden lattice frame; fewer hits left, more of the frame is broken away."""
    face = {3: "#c9925a", 2: "#d9ab78", 1: "#e8c79c"}[hits]
    frame = {3: "#9c6234", 2: "#a86f3f", 1: "#b98250"}[hits]
    body = [rect(4, 4, 248, 248, mix(frame, "#000000", 0.3), rx=30),
            rect(4, 2, 248, 246, face, rx=30, stroke=OUT, sw=SW)]
    # Four planks around the edge, visible beside the piece standing on the cell.
    planks = [(10, 8, 236, 30), (10, 210, 236, 30), (8, 10, 30, 230), (218, 10, 30, 230)]
    broken = {3: [], 2: [1], 1: [1, 2]}[hits]
    for i, (x, y, w, h) in enumerate(planks):
        if i in broken:
            # Only stubs of a broken plank stay, with splinters.
            if w > h:
                body += [rect(x, y, 60, h, frame, rx=8, stroke=OUT, sw=5),
                         poly([(x + 60, y), (x + 74, y + h * 0.4), (x + 60, y + h)], frame, stroke=OUT, sw=4)]
            else:
                body += [rect(x, y, w, 60, frame, rx=8, stroke=OUT, sw=5),
                         poly([(x, y + 60), (x + w * 0.5, y + 76), (x + w, y + 60)], frame, stroke=OUT, sw=4)]
            continue
        body.append(rect(x, y, w, h, frame, rx=8, stroke=OUT, sw=5))
        if w > h:
            body.append(line(x + 20, y + h * 0.45, x + w - 20, y + h * 0.45, mix(frame, "#000000", 0.25), 3))
        else:
            body.append(line(x + w * 0.45, y + 20, x + w * 0.45, y + h - 20, mix(frame, "#000000", 0.25), 3))
    # Cracks grow as the hits run out.
    if hits <= 2:
        body.append(path("M70,70 L100,104 L92,130 L120,160", stroke=OUT, sw=5, opacity=0.6))
    if hits <= 1:
        body += [path("M190,64 L160,100 L172,124 L146,150", stroke=OUT, sw=5, opacity=0.6),
                 path("M80,190 L110,170 L134,186", stroke=OUT, sw=5, opacity=0.6)]
    # Nails at the corners: one per hit left, so the count reads without colour.
    corners = [(24, 24), (232, 24), (24, 232), (232, 232)][:hits]
    for x, y in corners:
        body += [circle(x, y, 11, "#c9d0d8", stroke=OUT, sw=5), circle(x - 3, y - 3, 4, WHITE, opacity=0.9)]
    return document(256, 256, body)


# ---------------------------------------------------------------- pieces and bombs
def piece(shape, colour):
    return document(256, 256, gem(shape, colour))


def arrow_bar(vertical, colour):
    """A cream bar with arrowheads at both ends, across the piece."""
    dark = mix(colour, "#000000", 0.35)
    bar = "M30,106 L226,106 L226,150 L30,150 Z"
    heads = [poly([(8, 128), (52, 84), (52, 172)], "#fff7e3", stroke=OUT, sw=7),
             poly([(248, 128), (204, 84), (204, 172)], "#fff7e3", stroke=OUT, sw=7)]
    parts = [outlined(bar, "#fff7e3", 7)] + heads + [line(60, 128, 196, 128, dark, 8, opacity=0.6)]
    return g(parts, transform="rotate(90 128 128)") if vertical else g(parts)


def line_bomb(shape, colour, vertical):
    return document(256, 256, [
        circle(128, 136, 110, "#000000", opacity=0.14),
        circle(128, 128, 110, mix(colour, WHITE, 0.55), stroke=OUT, sw=7),
        arrow_bar(vertical, colour),
    ] + gem(shape, colour, r=58, sw=7))


def adjacent_bomb(shape, colour):
    body = [
        path("M166,62 C176,36 196,28 214,34", stroke=OUT, sw=16),
        path("M166,62 C176,36 196,28 214,34", stroke="#b9986b", sw=8),
        poly(star_points(220, 32, 26, 11, 8), "#ffd34d", stroke="#e07a10", sw=4),
        circle(220, 32, 7, WHITE),
        rect(146, 56, 40, 30, "#5a5560", rx=6, stroke=OUT, sw=7, transform="rotate(35 166 71)"),
        circle(124, 146, 98, "#000000", opacity=0.18),
        circle(122, 138, 98, mix(colour, "#000000", 0.25), stroke=OUT, sw=SW),
        circle(122, 134, 84, colour),
        path("M62,104 C74,76 100,60 128,58", stroke=WHITE, sw=12, opacity=0.55),
        circle(122, 146, 46, "#fff7e3", stroke=OUT, sw=6),
    ]
    body += gem(shape, colour, cx=122, cy=146, r=30, sw=5)
    return document(256, 256, body)


def color_bomb():
    body = [circle(128, 138, 112, "#000000", opacity=0.18), circle(128, 128, 112, OUT)]
    n = len(COLOURS)
    for i, (_, colour, _) in enumerate(COLOURS):
        a0, a1 = -90 + 360 * i / n, -90 + 360 * (i + 1) / n
        pts = [(128, 128)] + arc_points(128, 128, 102, a0, a1, 6)
        body.append(poly(pts, colour))
    body += [
        circle(128, 128, 102, "none", stroke=OUT, sw=5),
        circle(128, 128, 46, "#fff7e3", stroke=OUT, sw=7),
        poly(star_points(128, 130, 34, 14, 5), "#ffd34d", stroke="#e07a10", sw=4),
        path("M52,92 C66,60 94,40 126,36", stroke=WHITE, sw=12, opacity=0.6),
        circle(196, 196, 8, WHITE, opacity=0.8),
    ]
    return document(256, 256, body)


# ---------------------------------------------------------------- collectibles
def crate():
    """A wooden crate with green recycling arrows burnt into its face: it only leaves at the bottom."""
    body = [
        rect(28, 40, 200, 196, "#000000", rx=18, opacity=0.2),
        rect(28, 30, 200, 196, "#c98a4b", rx=18, stroke=OUT, sw=SW),
        rect(28, 30, 200, 40, "#a9683a", rx=14, stroke=OUT, sw=7),
        rect(28, 186, 200, 40, "#a9683a", rx=14, stroke=OUT, sw=7),
        line(48, 46, 208, 46, "#e9b877", 6, opacity=0.8),
    ]
    for x in (44, 212):
        for y in (50, 206):
            body.append(circle(x, y, 6, "#c9d0d8", stroke=OUT, sw=3))
    # Three chasing arrows along the sides of a triangle, each ending in its head.
    cx, cy, r = 128, 134, 52
    corners = [(cx + r * math.cos(math.radians(-90 + 120 * k)), cy + r * math.sin(math.radians(-90 + 120 * k)))
               for k in range(3)]
    for k in range(3):
        (ax, ay), (bx, by) = corners[k], corners[(k + 1) % 3]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        px, py = -uy, ux
        x0, y0 = ax + ux * length * 0.14, ay + uy * length * 0.14
        x1, y1 = ax + ux * length * 0.62, ay + uy * length * 0.62
        tip = (ax + ux * length * 0.86, ay + uy * length * 0.86)
        head = [tip, (x1 + px * 17, y1 + py * 17), (x1 - px * 17, y1 - py * 17)]
        body.append(line(x0, y0, x1, y1, "#2f6e25", 20))
        body.append(poly(head, "#2f6e25", stroke="#2f6e25", sw=6))
        body.append(line(x0, y0, x1, y1, "#6fcf5a", 10))
        body.append(poly(head, "#6fcf5a"))
    return document(256, 256, body)


def coin():
    """A gold eco coin with a leaf: bombs can knock it off the board as well."""
    return document(256, 256, [
        ellipse(128, 146, 104, 100, "#000000", opacity=0.2),
        circle(128, 134, 100, "#b8860b", stroke=OUT, sw=SW),
        circle(128, 122, 100, "#f5c12e", stroke=OUT, sw=SW),
        circle(128, 122, 76, "none", stroke="#d79f1a", sw=8),
        outlined("M96,166 C80,116 112,70 174,68 C182,126 146,166 96,166 Z", "#5cbf4a", 8),
        path("M94,168 C114,142 138,112 164,82 M120,138 L114,114 M138,116 L162,116", stroke="#2f6e25", sw=6),
        path("M56,96 C68,66 94,46 124,42", stroke=WHITE, sw=10, opacity=0.7),
        poly(star_points(196, 60, 18, 7, 4), "#fffbe0", stroke="#e08a00", sw=3),
    ])


def generate(root, write):
    out = [
        write(root, "genericboard/tile_normal.svg", tile_normal()),
        write(root, "genericboard/tile_obstacle.svg", tile_obstacle()),
        write(root, "genericboard/collectible_crate.svg", crate()),
        write(root, "genericboard/collectible_coin.svg", coin()),
        write(root, "genericboard/bomb_color.svg", color_bomb()),
    ]
    for hits in (1, 2, 3):
        out.append(write(root, f"genericboard/tile_breakable_{hits}.svg", tile_breakable(hits)))
    for name, colour, shape in COLOURS:
        out += [
            write(root, f"genericboard/piece_{name}.svg", piece(shape, colour)),
            write(root, f"genericboard/bomb_row_{name}.svg", line_bomb(shape, colour, False)),
            write(root, f"genericboard/bomb_column_{name}.svg", line_bomb(shape, colour, True)),
            write(root, f"genericboard/bomb_adjacent_{name}.svg", adjacent_bomb(shape, colour)),
        ]
    return out
