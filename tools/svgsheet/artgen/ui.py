"""Shell pictures: cube background and highlight, toggles, buttons, panels, signs, small icons."""
import math

from .common import (OUT, TEXT, WHITE, WOOD, circle, document, ellipse, fmt, g, highlight, line, linear, mix,
                     outlined, path, poly, radial, rect, shade, star_points, arc_points, polyline_d)


def cube():
    # Near white so that the material tint multiplies it into a clear pastel; the bevel survives the tint.
    defs = [linear("face", 0, 14, 0, 236, [(0, "#ffffff"), (1, "#eeeeee")])]
    return document(256, 256, [
        rect(6, 10, 244, 240, "#b9b9b9", rx=40),
        rect(6, 6, 244, 236, "#dcdcdc", rx=40),
        rect(16, 14, 224, 214, "url(#face)", rx=32),
        path("M48,22 L208,22 C222,22 230,28 232,40 C200,32 60,32 24,40 C26,28 34,22 48,22 Z", fill=WHITE, opacity=0.9),
        rect(6, 6, 244, 244, "none", rx=40, stroke="#7a6a5a", sw=5, opacity=0.55),
    ], defs)


def cube_selected():
    pts = star_points(0, 0, 22, 7, 4)
    sparkle = lambda x, y, s: poly([(x + px * s, y + py * s) for px, py in pts], "#fffbe0", stroke="#e08a00",
                                   sw=3)
    return document(256, 256, [
        rect(8, 8, 240, 240, "none", rx=40, stroke="#ff9d1c", sw=16),
        rect(8, 8, 240, 240, "none", rx=40, stroke="#ffe66b", sw=8),
        rect(20, 20, 216, 216, "none", rx=30, stroke=WHITE, sw=3, opacity=0.8),
        sparkle(30, 30, 1.0), sparkle(226, 226, 0.8),
    ])


# ---------------------------------------------------------------- wood and shared pieces
def grain(x, y, w, h, seed=0, colour=None, opacity=0.35, rows=3):
    """Wavy grain lines across a plank."""
    colour = colour or WOOD["grain"]
    out = []
    for i in range(rows):
        yy = y + h * (i + 1) / (rows + 1)
        amp = h * 0.06
        ph = (seed * 1.7 + i * 2.3)
        pts = []
        steps = max(4, int(w / 40))
        for k in range(steps + 1):
            xx = x + w * 0.06 + (w * 0.88) * k / steps
            pts.append((xx, yy + amp * math.sin(ph + k * 1.3)))
        d = "M" + " L".join(f"{fmt(float(a))},{fmt(float(b))}" for a, b in pts[:1])
        for k in range(1, len(pts)):
            (x0, y0), (x1, y1) = pts[k - 1], pts[k]
            d += f" Q{fmt((x0 + x1) / 2)},{fmt(y0)} {fmt(float(x1))},{fmt(float(y1))}"
        out.append(path(d, stroke=colour, sw=max(2.0, h * 0.035), opacity=opacity))
    return out


def plank(x, y, w, h, rx, seed=0, base=None, sw=8, lip=None):
    """A wooden board: dark lip under it, face, top light edge, grain, outline."""
    base = base or WOOD["base"]
    lip = lip if lip is not None else h * 0.08
    out = []
    if lip:
        out.append(rect(x, y + lip, w, h, WOOD["edge"], rx=rx, stroke=OUT, sw=sw))
    out += [rect(x, y, w, h, base, rx=rx),
            rect(x + rx * 0.5, y + h * 0.1, w - rx, h * 0.12, WOOD["light"], rx=h * 0.06, opacity=0.8)]
    out += grain(x, y + h * 0.2, w, h * 0.75, seed)
    out += [ellipse(x + w * 0.72, y + h * 0.62, h * 0.1, h * 0.05, WOOD["dark"], opacity=0.7),
            rect(x, y, w, h, "none", rx=rx, stroke=OUT, sw=sw)]
    return out


def nail(x, y, r=9):
    return [circle(x, y, r, "#b9c1cb", stroke=OUT, sw=max(3, r * 0.45)), circle(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE,
                                                                               opacity=0.8)]


# ---------------------------------------------------------------- toggles
def toggle(on):
    track = "#5cbf4a" if on else "#bca98f"
    knob_x = 150 if on else 50
    parts = [rect(6, 14, 188, 74, mix(track, "#000000", 0.3), rx=37),
             rect(6, 10, 188, 74, track, rx=37),
             rect(20, 18, 160, 14, WHITE, rx=7, opacity=0.25),
             rect(6, 10, 188, 78, "none", rx=38, stroke=OUT, sw=6)]
    if on:
        parts += [path("M34,50 L48,64 L74,36", stroke=WHITE, sw=10)]
    else:
        parts += [circle(150, 48, 15, "none", stroke=WHITE, sw=8, opacity=0.8)]
    parts += [circle(knob_x, 52, 36, mix("#fff4dc", "#000000", 0.15)),
              circle(knob_x, 48, 36, "#fff4dc", stroke=OUT, sw=6),
              path(f"M{knob_x - 22},38 C{knob_x - 16},24 {knob_x - 2},20 {knob_x + 8},22", stroke=WHITE, sw=6,
                   opacity=0.9)]
    return document(200, 100, parts)


# ---------------------------------------------------------------- project sign
def projekt_tabula(word):
    from .letters import painted, word_paths
    parts = [rect(78, 150, 26, 50, WOOD["dark"], stroke=OUT, sw=7), rect(408, 150, 26, 50, WOOD["dark"], stroke=OUT,
                                                                         sw=7),
             rect(78, 150, 26, 12, "#000000", opacity=0.2), rect(408, 150, 26, 12, "#000000", opacity=0.2)]
    parts += plank(14, 18, 484, 142, 26, seed=3, base="#dca262", lip=12)
    parts += [path("M28,90 L484,90", stroke=WOOD["grain"], sw=4, opacity=0.45)]
    parts += nail(34, 38, 7) + nail(478, 38, 7) + nail(34, 138, 7) + nail(478, 138, 7)
    ds, _ = word_paths(word, 0, 120, 64, spacing=0.3, tilt=3.5, bounce=0.05, seed=len(word), centre=256)
    parts += painted(ds, 15, "#fff4dc", "#5a3a1e", 6, shadow="#3a200c", shadow_offset=(0, 5))
    return document(512, 200, parts)


# ---------------------------------------------------------------- logo and spinner
def _mini_cube(cx, cy, size, angle, tint, inner):
    """A small tinted cube with a simple picture, as the logo's falling pieces."""
    h = size / 2
    return g([rect(-h, -h + size * 0.06, size, size, mix(tint, "#000000", 0.3), rx=size * 0.18),
              rect(-h, -h, size, size, tint, rx=size * 0.18, stroke=OUT, sw=size * 0.06),
              rect(-h * 0.75, -h * 0.85, size * 0.75, size * 0.1, WHITE, rx=size * 0.05, opacity=0.6)] + inner,
             transform=f"translate({fmt(float(cx))} {fmt(float(cy))}) rotate({fmt(float(angle))})")


def logo():
    from .letters import GLYPHS, painted, word_paths
    word = "BINFALL"
    colours = ["#f5c12e", "#d9473b", "#3b82d1", "#38a455", "#f2871c", "#8e5bc8", "#5cbf4a"]
    parts = []
    # Wooden board behind the word, slightly arched.
    board = "M40,196 C250,160 550,160 760,196 L748,330 C550,300 250,300 52,330 Z"
    parts += [path("M40,210 C250,174 550,174 760,210 L748,344 C550,314 250,314 52,344 Z", fill=WOOD["edge"],
                   stroke=OUT, sw=10),
              path(board, fill=WOOD["base"]),
              path("M60,206 C250,174 550,174 740,206 L738,222 C550,192 250,192 62,222 Z", fill=WOOD["light"],
                   opacity=0.8),
              path("M70,262 C250,236 550,236 730,262", stroke=WOOD["grain"], sw=5, opacity=0.4),
              path("M80,300 C260,272 540,272 720,300", stroke=WOOD["grain"], sw=5, opacity=0.35),
              path(board, stroke=OUT, sw=10)]
    parts += nail(72, 214, 9) + nail(728, 214, 9) + nail(80, 310, 9) + nail(720, 310, 9)
    ds, total = word_paths(word, 0, 292, 108, spacing=0.36, tilt=4, bounce=0.04, seed=7, arc=0.07, centre=400)
    parts += painted(ds, 34, "#000000", "#000000", 10, shadow="#3a200c", shadow_offset=(0, 9))[:1]
    for d, c in zip(ds, colours):
        parts += [path(d, stroke=OUT, sw=34 + 20)]
    for d, c in zip(ds, colours):
        parts += [path(d, stroke=c, sw=34),
                  path(d, stroke=WHITE, sw=9, opacity=0.45, transform="translate(-4 -6)")]
    # A sprouting leaf over the I (anchored to the letter's top end), and cubes tumbling into the word.
    ix, iy = (float(v) for v in ds[1].split()[0][1:].split(","))
    leaf = [path("M0,0 C0,-18 6,-34 18,-44", stroke=OUT, sw=14), path("M0,0 C0,-18 6,-34 18,-44", stroke="#3f8f2f", sw=7),
            outlined("M16,-42 C30,-80 74,-88 94,-80 C84,-46 44,-30 16,-42 Z", "#7cd04a", 8),
            path("M22,-46 C40,-56 60,-68 84,-76", stroke="#3f8f2f", sw=4),
            outlined("M0,-26 C-18,-50 -48,-52 -62,-44 C-50,-20 -22,-14 0,-26 Z", "#5cbf4a", 8),
            path("M-6,-28 C-22,-34 -38,-40 -54,-42", stroke="#3f8f2f", sw=4)]
    parts += [g(leaf, transform=f"translate({fmt(ix)} {fmt(iy - 22)})")]
    streak = lambda x, y: path(f"M{x},{y} L{x},{y - 46}", stroke=WHITE, sw=7, opacity=0.7)
    parts += [streak(100, 58), streak(116, 48), streak(632, 50), streak(648, 40), streak(728, 80)]
    parts += [_mini_cube(108, 100, 74, -14, "#ffe27a",
                         [path("M-8,-22 L8,-22 L8,-14 C8,-8 16,-4 16,4 L16,24 L-16,24 L-16,4 C-16,-4 -8,-8 -8,-14 Z",
                               fill="#8fd0ee", stroke=OUT, sw=4), rect(-6, -28, 12, 7, "#3a8ee6", stroke=OUT, sw=3)]),
              _mini_cube(640, 90, 80, 12, "#a3cdf5",
                         [rect(-20, -24, 40, 48, "#fcf9f1", stroke=OUT, sw=4),
                          path("M-12,-12 L12,-12 M-12,0 L12,0 M-12,12 L6,12", stroke="#8a7a66", sw=4)]),
              _mini_cube(730, 124, 56, 26, "#abe2ae",
                         [path("M-6,-20 L6,-20 L6,-6 C6,0 14,2 14,8 L14,20 L-14,20 L-14,8 C-14,2 -6,0 -6,-6 Z",
                               fill="#2f8a4c", stroke=OUT, sw=3.5)])]
    return document(800, 400, parts)


def _spin_arrows(cx, cy):
    """The three chasing recycling arrows of the spinner (also the app icon's emblem)."""
    colours = ["#5cbf4a", "#38a455", "#8bd450"]
    parts = []
    r_in, r_out = 56, 88
    for k in range(3):
        a0 = -90 + k * 120 + 14
        a1 = a0 + 78
        outer = arc_points(cx, cy, r_out, a0, a1, 16)
        inner = arc_points(cx, cy, r_in, a1, a0, 16)
        head_base_out = arc_points(cx, cy, r_out + 16, a1, a1, 1)[0]
        head_base_in = arc_points(cx, cy, r_in - 16, a1, a1, 1)[0]
        tip = arc_points(cx, cy, (r_in + r_out) / 2, a1 + 26, a1 + 26, 1)[0]
        pts = outer + [head_base_out, tip, head_base_in] + inner
        parts.append(poly(pts, colours[k], stroke=OUT, sw=8))
        gl = arc_points(cx, cy, r_out - 9, a0 + 6, a1 - 4, 10)
        parts.append(path(polyline_d(gl), stroke=WHITE, sw=5, opacity=0.55))
    return parts


def logo_spin():
    cx = cy = 128
    parts = [circle(cx, cy + 4, 118, "#000000", opacity=0.2),
             circle(cx, cy, 118, "#fff8ea", stroke=OUT, sw=8),
             circle(cx, cy, 104, "none", stroke="#e9dcc0", sw=5)]
    parts += _spin_arrows(cx, cy)
    parts.append(circle(cx, cy, 22, "#7cd04a", stroke=OUT, sw=6))
    parts.append(outlined("M118,136 C114,118 126,106 142,106 C142,124 132,136 118,136 Z", "#fff8ea", 3))
    return document(256, 256, parts)


# ---------------------------------------------------------------- buttons, panels, boards
def button_wood():
    parts = plank(8, 8, 584, 156, 44, seed=5, lip=14)
    parts += nail(52, 86, 10) + nail(548, 86, 10)
    return document(600, 180, parts)


def button_green():
    defs = [linear("bg", 0, 8, 0, 160, [(0, "#7fd65e"), (1, "#46a838")])]
    return document(600, 180, [
        rect(8, 22, 584, 150, "#2f7d2a", rx=46, stroke=OUT, sw=8),
        rect(8, 8, 584, 150, "url(#bg)", rx=46),
        rect(40, 18, 520, 34, WHITE, rx=17, opacity=0.35),
        path("M60,140 L540,140", stroke="#2f7d2a", sw=6, opacity=0.35),
        rect(8, 8, 584, 150, "none", rx=46, stroke=OUT, sw=8),
    ], defs)


def button_round():
    parts = [circle(100, 108, 88, WOOD["edge"], stroke=OUT, sw=7),
             circle(100, 96, 88, WOOD["base"]),
             path("M30,78 C44,38 80,20 112,20 C76,34 52,52 40,84 Z", fill=WOOD["light"], opacity=0.85),
             circle(100, 96, 70, "none", stroke=WOOD["dark"], sw=4, opacity=0.5),
             circle(100, 96, 48, "none", stroke=WOOD["grain"], sw=3, opacity=0.3),
             circle(100, 96, 26, "none", stroke=WOOD["grain"], sw=3, opacity=0.3),
             circle(100, 96, 88, "none", stroke=OUT, sw=7)]
    return document(200, 200, parts)


def panel_wood():
    parts = [rect(10, 18, 780, 574, WOOD["edge"], rx=40, stroke=OUT, sw=10),
             rect(10, 10, 780, 574, WOOD["dark"], rx=40)]
    ys = [40, 170, 300, 430]
    for i, y in enumerate(ys):
        parts += [rect(38, y, 724, 122, WOOD["base"] if i % 2 == 0 else mix(WOOD["base"], WOOD["light"], 0.25), rx=10),
                  rect(48, y + 10, 704, 12, WOOD["light"], rx=6, opacity=0.7)]
        parts += grain(38, y + 20, 724, 100, seed=i * 3 + 1, opacity=0.3)
        parts += [rect(38, y, 724, 122, "none", rx=10, stroke=OUT, sw=4, opacity=0.6)]
    parts += [rect(10, 10, 780, 574, "none", rx=40, stroke=OUT, sw=10),
              rect(26, 26, 748, 542, "none", rx=28, stroke=WOOD["light"], sw=4, opacity=0.5)]
    parts += nail(40, 40, 11) + nail(760, 40, 11) + nail(40, 556, 11) + nail(760, 556, 11)
    return document(800, 600, parts)


def panel_paper():
    pts = []
    w, h = 800, 600
    # A gently wavy deckled edge, deterministic.
    for i in range(33):
        pts.append((20 + (w - 40) * i / 32, 22 + 5 * math.sin(i * 1.7)))
    for i in range(1, 25):
        pts.append((w - 22 + 5 * math.sin(i * 2.1), 22 + (h - 44) * i / 24))
    for i in range(1, 33):
        pts.append((w - 20 - (w - 40) * i / 32, h - 22 + 5 * math.sin(i * 1.3)))
    for i in range(1, 24):
        pts.append((22 + 5 * math.sin(i * 1.9), h - 22 - (h - 44) * i / 24))
    shadow = [(x + 4, y + 10) for x, y in pts]
    defs = [radial("paper", 400, 280, 460, [(0, "#fffaf0"), (0.7, "#fbf0d8"), (1, "#f0dcb2")])]
    return document(800, 600, [
        poly(shadow, "#000000", opacity=0.18),
        poly(pts, "url(#paper)", stroke="#8a6a44", sw=6),
        rect(48, 48, 704, 504, "none", rx=18, stroke="#e2c998", sw=4),
        circle(80, 520, 24, "#e8d3a8", opacity=0.35), circle(700, 90, 30, "#e8d3a8", opacity=0.3),
    ], defs)


def board_panel():
    parts = [rect(8, 20, 984, 1072, WOOD["edge"], rx=64, stroke=OUT, sw=12),
             rect(8, 8, 984, 1072, WOOD["base"], rx=64),
             rect(40, 20, 920, 22, WOOD["light"], rx=11, opacity=0.8)]
    parts += grain(8, 8, 984, 60, seed=2, opacity=0.3, rows=1)
    parts += grain(8, 1020, 984, 56, seed=4, opacity=0.3, rows=1)
    parts += [rect(8, 8, 984, 1072, "none", rx=64, stroke=OUT, sw=12),
              rect(52, 56, 896, 980, "#e9dcc0", rx=34, stroke=OUT, sw=8),
              rect(60, 64, 880, 964, "#f8f0dd", rx=28),
              rect(60, 64, 880, 26, "#d9c8a4", rx=13, opacity=0.6),
              rect(52, 56, 896, 980, "none", rx=34, stroke=OUT, sw=8)]
    parts += nail(30, 30, 10) + nail(970, 30, 10) + nail(30, 1058, 10) + nail(970, 1058, 10)
    return document(1000, 1100, parts)


def sign_small():
    parts = [path("M104,56 L200,12 L296,56", stroke=OUT, sw=11), path("M104,56 L200,12 L296,56", stroke="#c9a26a",
                                                                       sw=5)]
    parts += nail(200, 12, 9)
    parts += plank(16, 48, 368, 100, 20, seed=6, lip=9)
    parts += nail(104, 66, 7) + nail(296, 66, 7)
    return document(400, 160, parts)


# ---------------------------------------------------------------- small icons (256 x 256)
SW = 10
CREAM = "#fff4dc"


def _doc(parts, defs=()):
    return document(256, 256, parts, defs)


def icon_back():
    d = "M34,128 L118,48 L118,92 L206,92 C216,92 222,98 222,108 L222,148 C222,158 216,164 206,164 L118,164 L118,208 Z"
    return _doc([path(d, fill="#000000", opacity=0.2, transform="translate(0 8)"), outlined(d, CREAM, SW + 2),
                 path("M60,124 L108,78", stroke=WHITE, sw=8, opacity=0.8)])


def icon_play():
    d = "M76,40 C76,30 86,26 94,30 L214,116 C222,122 222,134 214,140 L94,226 C86,230 76,226 76,216 Z"
    return _doc([path(d, fill="#000000", opacity=0.2, transform="translate(0 8)"), outlined(d, "#5cbf4a", SW + 2),
                 path("M96,62 L96,120", stroke=WHITE, sw=10, opacity=0.55)])


def icon_map():
    panels = [("M26,58 L92,36 L92,204 L26,226 Z", "#f7e6b5"), ("M92,36 L164,58 L164,226 L92,204 Z", "#e9d08f"),
              ("M164,58 L230,36 L230,204 L164,226 Z", "#f7e6b5")]
    parts = [outlined(d, c, SW) for d, c in panels]
    parts += [path("M34,190 C60,170 80,190 108,160 C130,136 150,150 170,120", stroke="#d9473b", sw=6,
                   stroke_dasharray="12 10"),
              path("M172,86 C196,84 214,96 208,116", stroke="#3b82d1", sw=8, opacity=0.6),
              outlined("M184,126 C160,100 160,66 184,60 C208,66 208,100 184,126 Z", "#d9473b", 7),
              circle(184, 84, 9, WHITE),
              path("M40,84 C52,80 62,90 74,84 M106,112 C118,118 132,106 146,112", stroke="#5c9e4a", sw=7)]
    return _doc(parts)


def icon_settings():
    teeth = []
    n = 8
    for i in range(n):
        a = i * 360 / n
        for da, r in ((-17, 88), (-10, 112), (10, 112), (17, 88)):
            ang = math.radians(a + da - 90)
            teeth.append((128 + r * math.cos(ang), 128 + r * math.sin(ang)))
    return _doc([poly([(x, y + 8) for x, y in teeth], "#000000", opacity=0.2),
                 poly(teeth, "#b9c1cb", stroke=OUT, sw=SW),
                 circle(128, 128, 62, "#d5dbe2"),
                 path("M78,104 C88,82 108,70 130,68", stroke=WHITE, sw=8, opacity=0.8),
                 circle(128, 128, 34, "#7d8692", stroke=OUT, sw=SW),
                 circle(128, 128, 86, "none", stroke=OUT, sw=4, opacity=0.25)])


def icon_warehouse():
    return _doc([
        rect(30, 118, 196, 112, "#000000", rx=6, opacity=0.2, transform="translate(0 8)"),
        rect(40, 112, 176, 114, "#d9473b", stroke=OUT, sw=SW),
        outlined("M20,124 L128,40 L236,124 L214,134 L128,68 L42,134 Z", "#8b5a2b", SW),
        rect(86, 146, 84, 80, "#f4e3b9", stroke=OUT, sw=8),
        path("M86,146 L170,226 M170,146 L86,226", stroke="#c08a4c", sw=10),
        rect(86, 146, 84, 80, "none", stroke=OUT, sw=8),
        circle(128, 100, 14, "#fff4dc", stroke=OUT, sw=6),
        rect(48, 196, 28, 28, "#dba363", stroke=OUT, sw=5), rect(180, 196, 28, 28, "#dba363", stroke=OUT, sw=5),
        rect(186, 172, 20, 24, "#dba363", stroke=OUT, sw=5),
        path("M52,124 L52,140", stroke=WHITE, sw=6, opacity=0.45),
    ])


def icon_lock():
    return _doc([
        path("M80,118 L80,84 C80,24 176,24 176,84 L176,118", stroke=OUT, sw=40),
        path("M80,118 L80,84 C80,24 176,24 176,84 L176,118", stroke="#b9c1cb", sw=22),
        path("M86,100 L86,84 C86,56 104,42 124,40", stroke=WHITE, sw=6, opacity=0.7),
        rect(44, 112, 168, 124, "#000000", rx=22, opacity=0.2, transform="translate(0 8)"),
        rect(44, 112, 168, 124, "#f2c14e", rx=22, stroke=OUT, sw=SW),
        rect(58, 124, 140, 16, WHITE, rx=8, opacity=0.45),
        path("M128,182 L128,206", stroke=OUT, sw=14),
        circle(128, 170, 16, OUT),
    ])


def icon_clock():
    ticks = []
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = (60, 74) if i % 3 == 0 else (66, 74)
        ticks.append(line(128 + r0 * math.sin(a), 140 - r0 * math.cos(a), 128 + r1 * math.sin(a),
                          140 - r1 * math.cos(a), TEXT, 7 if i % 3 == 0 else 5))
    return _doc([
        path("M66,220 L52,240 M190,220 L204,240", stroke=OUT, sw=14),
        outlined("M40,72 C36,44 60,24 86,34 Z", "#f2c14e", 8),
        outlined("M216,72 C220,44 196,24 170,34 Z", "#f2c14e", 8),
        circle(128, 148, 96, "#000000", opacity=0.2),
        circle(128, 140, 96, "#d9473b", stroke=OUT, sw=SW),
        circle(128, 140, 78, "#fffaf0", stroke=OUT, sw=6),
    ] + ticks + [
        path("M128,140 L128,92", stroke=OUT, sw=10),
        path("M128,140 L164,158", stroke=OUT, sw=8),
        circle(128, 140, 9, "#d9473b", stroke=OUT, sw=4),
        path("M62,96 C76,72 98,58 120,56", stroke=WHITE, sw=7, opacity=0.8),
    ])


def icon_trophy():
    cup = "M70,36 L186,36 L186,90 C186,136 158,160 128,160 C98,160 70,136 70,90 Z"
    return _doc([
        path("M72,56 C30,56 30,118 84,126 M184,56 C226,56 226,118 172,126", stroke=OUT, sw=22),
        path("M72,56 C30,56 30,118 84,126 M184,56 C226,56 226,118 172,126", stroke="#e1a92a", sw=10),
        outlined(cup, "#f5c12e", SW),
        path("M90,50 L90,100 C90,118 98,132 108,140", stroke=WHITE, sw=10, opacity=0.55),
        rect(112, 156, 32, 36, "#e1a92a", stroke=OUT, sw=8),
        rect(72, 188, 112, 30, "#8b5a2b", rx=6, stroke=OUT, sw=SW),
        rect(60, 214, 136, 24, "#6e3f1f", rx=6, stroke=OUT, sw=SW),
        poly(star_points(128, 90, 26, 11, 5), "#fff4dc", stroke="#b8860b", sw=4),
    ])


def icon_coin():
    return _doc([
        circle(128, 140, 108, "#000000", opacity=0.2),
        circle(128, 138, 108, "#b8860b", stroke=OUT, sw=SW),
        circle(128, 126, 108, "#f5c12e", stroke=OUT, sw=SW),
        circle(128, 126, 84, "none", stroke="#d79f1a", sw=8),
        outlined("M94,170 C78,118 112,72 176,70 C184,130 146,170 94,170 Z", "#5cbf4a", 8),
        path("M92,172 C112,146 136,116 166,84 M118,140 L112,116 M136,118 L160,118", stroke="#2f6e25", sw=6),
        path("M52,98 C64,68 90,48 120,44", stroke=WHITE, sw=9, opacity=0.7),
    ])


def icon_weight():
    body = "M66,94 L190,94 C200,94 206,100 208,110 L232,216 C234,228 228,236 216,236 L40,236 C28,236 22,228 24,216 L48,110 C50,100 56,94 66,94 Z"
    return _doc([
        path("M100,96 C84,40 172,40 156,96", stroke=OUT, sw=30),
        path("M100,96 C84,40 172,40 156,96", stroke="#7d8692", sw=14),
        path(body, fill="#000000", opacity=0.2, transform="translate(0 8)"),
        outlined(body, "#5d6670", SW),
        path("M62,112 L50,214", stroke=WHITE, sw=9, opacity=0.35),
        # "kg" in painted strokes.
        path("M92,136 L92,206 M128,150 L94,180 L128,206", stroke=CREAM, sw=13),
        path("M182,168 C182,146 150,146 150,168 C150,190 182,190 182,168 L182,200 C182,224 150,226 144,210",
             stroke=CREAM, sw=12),
    ])


def icon_check():
    d = "M40,134 L100,194 L218,70"
    return _doc([path(d, stroke="#000000", sw=56, opacity=0.2, transform="translate(0 8)"),
                 path(d, stroke=OUT, sw=56), path(d, stroke="#5cbf4a", sw=34),
                 path("M52,128 L98,174", stroke=WHITE, sw=8, opacity=0.5)])


def icon_cross():
    d = "M58,58 L198,198 M198,58 L58,198"
    return _doc([path(d, stroke="#000000", sw=56, opacity=0.2, transform="translate(0 8)"),
                 path(d, stroke=OUT, sw=56), path(d, stroke="#e8453c", sw=34),
                 path("M66,60 L104,98 M190,60 L168,82", stroke=WHITE, sw=8, opacity=0.5)])


def icon_star():
    pts = star_points(128, 136, 116, 52, 5)
    return _doc([poly([(x, y + 8) for x, y in pts], "#000000", opacity=0.2),
                 poly(pts, "#ffd447", stroke=OUT, sw=SW),
                 poly(star_points(128, 136, 70, 32, 5), "#ffe78a"),
                 path("M112,108 L122,68", stroke=WHITE, sw=9, opacity=0.75)])


def marker_done():
    return _doc([circle(128, 136, 110, "#000000", opacity=0.2),
                 circle(128, 128, 110, "#4caf3e", stroke=OUT, sw=SW),
                 circle(128, 128, 92, "none", stroke="#8fdc72", sw=8),
                 path("M76,132 L112,168 L184,92", stroke=OUT, sw=38),
                 path("M76,132 L112,168 L184,92", stroke=WHITE, sw=20),
                 path("M52,96 C64,68 88,48 116,42", stroke=WHITE, sw=9, opacity=0.6)])


def white():
    return document(16, 16, [rect(0, 0, 16, 16, WHITE)])


def shadow_round():
    # Stacked ellipses fade out evenly in both directions, which a circular gradient on an ellipse would not.
    parts = []
    for i in range(10):
        t = i / 9
        parts.append(ellipse(128, 64, 124 - t * 80, 60 - t * 38, "#000000", opacity=0.05))
    return document(256, 128, parts)


# ---------------------------------------------------------------- settings and sign-up pieces
def _flag_shape(w, h, x, y):
    """A flag cloth with a gentle wave, as a closed path."""
    return (f"M{x},{y + 8} C{x + w * 0.3},{y - 6} {x + w * 0.6},{y + 22} {x + w},{y + 6} "
            f"L{x + w},{y + h - 6} C{x + w * 0.6},{y + h + 10} {x + w * 0.3},{y + h - 18} {x},{y + h - 4} Z")


def _flag_en(x, y, w, h):
    """Blue field with the white and red crosses and diagonals, clipped by drawing inside the cloth's box."""
    blue, red = "#24408e", "#d7262e"
    cx, cy = x + w / 2, y + h / 2
    parts = [rect(x, y, w, h, blue)]
    # Diagonals as bands that end exactly in the corners: white broad, red narrow.
    def band(t, colour, mirror):
        dx, dy = w * t, h * t
        pts = [(x, y), (x + dx, y), (x + w, y + h - dy), (x + w, y + h), (x + w - dx, y + h), (x, y + dy)]
        if mirror:
            pts = [(2 * x + w - px, py) for px, py in pts]
        return poly(pts, colour)
    for mirror in (False, True):
        parts += [band(0.12, WHITE, mirror), band(0.045, red, mirror)]
    parts += [rect(cx - w * 0.1, y, w * 0.2, h, WHITE), rect(x, cy - h * 0.17, w, h * 0.34, WHITE),
              rect(cx - w * 0.055, y, w * 0.11, h, red), rect(x, cy - h * 0.1, w, h * 0.2, red)]
    return parts


def _flag_sk(x, y, w, h):
    parts = [rect(x, y, w, h / 3, WHITE), rect(x, y + h / 3, w, h / 3, "#1f4fa3"),
             rect(x, y + 2 * h / 3, w, h / 3 + 1, "#e0262f")]
    # The shield: red with a white double cross on three blue hills, white-edged.
    sx, sy, sw_, sh = x + w * 0.2, y + h * 0.17, w * 0.26, h * 0.66
    shield = (f"M{sx},{sy} L{sx + sw_},{sy} L{sx + sw_},{sy + sh * 0.55} "
              f"C{sx + sw_},{sy + sh * 0.85} {sx + sw_ * 0.6},{sy + sh * 0.95} {sx + sw_ / 2},{sy + sh} "
              f"C{sx + sw_ * 0.4},{sy + sh * 0.95} {sx},{sy + sh * 0.85} {sx},{sy + sh * 0.55} Z")
    parts.append(path(shield, fill="#e0262f", stroke=WHITE, sw=w * 0.025))
    mx = sx + sw_ / 2
    bar = sw_ * 0.1
    parts += [rect(mx - bar / 2, sy + sh * 0.12, bar, sh * 0.6, WHITE),
              rect(mx - sw_ * 0.3, sy + sh * 0.24, sw_ * 0.6, bar * 0.9, WHITE),
              rect(mx - sw_ * 0.38, sy + sh * 0.42, sw_ * 0.76, bar * 0.95, WHITE)]
    hy = sy + sh * 0.78
    parts.append(path(f"M{sx + sw_ * 0.12},{hy + sh * 0.1} C{sx + sw_ * 0.2},{hy - sh * 0.06} {sx + sw_ * 0.34},"
                      f"{hy - sh * 0.06} {mx - sw_ * 0.14},{hy} C{mx - sw_ * 0.08},{hy - sh * 0.12} {mx + sw_ * 0.08},"
                      f"{hy - sh * 0.12} {mx + sw_ * 0.14},{hy} C{sx + sw_ * 0.66},{hy - sh * 0.06} {sx + sw_ * 0.8},"
                      f"{hy - sh * 0.06} {sx + sw_ * 0.88},{hy + sh * 0.1} C{mx + sw_ * 0.2},{sy + sh * 1.0} "
                      f"{mx - sw_ * 0.2},{sy + sh * 1.0} {sx + sw_ * 0.12},{hy + sh * 0.1} Z", fill="#1f4fa3"))
    return parts


def flag(kind, selected):
    """A language flag, 240 × 170: the cloth in a rounded frame; selected, a golden frame and a green tick."""
    w, h = 240, 170
    x, y, fw, fh = 18, 18, 204, 134
    frame = "#f5c12e" if selected else "#e9dcc0"
    parts = [rect(6, 12, 228, 152, mix(frame, "#000000", 0.3), rx=22),
             rect(6, 6, 228, 152, frame, rx=22, stroke=OUT, sw=6)]
    parts += (_flag_en if kind == "en" else _flag_sk)(x, y, fw, fh)
    parts += [rect(x, y, fw, fh, "none", rx=6, stroke=OUT, sw=4),
              rect(x + 8, y + 6, fw - 16, 10, WHITE, rx=5, opacity=0.3)]
    if selected:
        parts += [circle(206, 142, 26, "#46a838", stroke=OUT, sw=5), path("M193,142 L203,152 L220,132", stroke=WHITE,
                                                                          sw=7)]
    return document(w, h, parts)


def input_field():
    """The age entry: a cream slot sunk into a wooden frame, 500 × 160."""
    return document(500, 160, [
        rect(6, 12, 488, 142, WOOD["edge"], rx=36, stroke=OUT, sw=6),
        rect(6, 6, 488, 142, WOOD["base"], rx=36, stroke=OUT, sw=6),
        rect(24, 22, 452, 110, "#fff8ea", rx=24, stroke=OUT, sw=4),
        rect(30, 26, 440, 14, "#e9dcc0", rx=7, opacity=0.8),
    ])


def bg_loading():
    """The loading screen: a calm sky over a strip of hills; every band runs the whole width, so it stretches to
    any window shape without a visible seam."""
    defs = [linear("sky", 0, 0, 0, 1920, [(0, "#8fd3f4"), (0.55, "#d8f1fb"), (1, "#fff5dd")])]
    return document(1080, 1920, [
        rect(0, 0, 1080, 1920, "url(#sky)"),
        path("M0,1560 C260,1480 520,1500 760,1540 C900,1560 1000,1550 1080,1530 L1080,1920 L0,1920 Z",
             fill="#9fd86a"),
        path("M0,1650 C300,1600 640,1620 1080,1660 L1080,1920 L0,1920 Z", fill="#7cc24e"),
        path("M0,1770 C360,1730 720,1740 1080,1780 L1080,1920 L0,1920 Z", fill="#5fae3e"),
    ], defs)


SIMPLE = {
    "toggle_on": lambda: toggle(True), "toggle_off": lambda: toggle(False),
    "projektTabula_en": lambda: projekt_tabula("PROJECT"), "projektTabula_sk": lambda: projekt_tabula("PROJEKT"),
    "cube": cube, "cube_selected": cube_selected, "logo": logo, "logo_spin": logo_spin,
    "button_wood": button_wood, "button_green": button_green, "button_round": button_round,
    "panel_wood": panel_wood, "panel_paper": panel_paper, "board_panel": board_panel, "sign_small": sign_small,
    "icon_back": icon_back, "icon_map": icon_map, "icon_settings": icon_settings, "icon_warehouse": icon_warehouse,
    "icon_play": icon_play, "icon_lock": icon_lock, "icon_clock": icon_clock, "icon_trophy": icon_trophy,
    "icon_coin": icon_coin, "icon_weight": icon_weight, "icon_check": icon_check, "icon_cross": icon_cross,
    "icon_star": icon_star, "marker_done": marker_done, "white": white, "shadow_round": shadow_round,
    "flag_en": lambda: flag("en", False), "flag_en_on": lambda: flag("en", True),
    "flag_sk": lambda: flag("sk", False), "flag_sk_on": lambda: flag("sk", True),
    "input_field": input_field, "bg_loading": bg_loading,
}


def generate(root, write):
    return [write(root, f"ui/{name}.svg", fn()) for name, fn in SIMPLE.items()]
