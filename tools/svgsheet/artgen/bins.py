"""Empty bins beside the board, one per material: its own colour, and a body shape, opening and front symbol
of its own so that a player who cannot tell the colours apart still knows each bin. 256 x 300."""
from .common import (MATERIALS, OUT, WHITE, circle, document, ellipse, g, highlight, mix, outlined, path, rect,
                     shade, poly)

SW = 8
W, H = 256, 300

SYMBOLS = {
    "plast": ["M-10,-40 L10,-40 L10,-30 C10,-22 22,-18 22,-6 L22,34 C22,38 18,40 14,40 L-14,40 C-18,40 -22,38 "
              "-22,34 L-22,-6 C-22,-18 -10,-22 -10,-30 Z"],
    "kov": ["M-22,-30 C-22,-36 22,-36 22,-30 L22,32 C22,38 -22,38 -22,32 Z"],
    "papier": ["M-24,-38 L10,-38 L26,-22 L26,38 L-24,38 Z"],
    # A jar with its lid: what the glass bin takes (a drinking glass does not belong in it).
    "sklo": ["M-20,-42 L20,-42 L20,-30 L-20,-30 Z",
             "M-20,-26 L20,-26 C26,-26 28,-20 28,-14 L28,30 C28,36 24,40 18,40 L-18,40 C-24,40 -28,36 -28,30 "
             "L-28,-14 C-28,-20 -26,-26 -20,-26 Z"],
    "bio": ["M-30,32 C-38,-10 -6,-38 34,-38 C38,4 8,36 -30,32 Z"],
    "zmes": ["M-30,38 C-42,12 -32,-12 -12,-20 L-22,-38 L0,-28 L22,-38 L12,-20 C32,-12 42,12 30,38 Z"],
    "ewaste": ["M8,-42 L-26,6 L-2,6 L-12,42 L26,-10 L2,-10 Z"],
    "textil": ["M-14,-34 L-26,-30 L-42,-14 L-32,2 L-22,-4 L-22,36 L22,36 L22,-4 L32,2 L42,-14 L26,-30 L14,-34 "
               "C10,-24 -10,-24 -14,-34 Z"],
}
# Light details drawn over each symbol so it reads as the thing it shows.
SYMBOL_DETAILS = {
    "plast": lambda c: [path("M-22,4 L22,4 L22,16 L-22,16 Z", fill=WHITE, opacity=0.85),
                        rect(-12, -46, 24, 8, c, rx=2)],
    "kov": lambda c: [path("M-22,-22 L22,-22 M-22,24 L22,24", stroke=WHITE, sw=4, opacity=0.85),
                      path("M-12,-2 C-4,-10 4,6 12,-2", stroke=WHITE, sw=4, opacity=0.85)],
    "papier": lambda c: [path("M10,-38 L10,-22 L26,-22", stroke=WHITE, sw=4),
                         path("M-14,-14 L14,-14 M-14,0 L14,0 M-14,14 L14,14 M-14,28 L6,28", stroke=WHITE, sw=4)],
    "sklo": lambda c: [path("M-18,-14 L-18,26", stroke=WHITE, sw=4, opacity=0.85),
                       path("M-12,2 L14,2 L14,18 L-12,18 Z", fill=WHITE, opacity=0.85)],
    "bio": lambda c: [path("M-28,30 C-10,8 8,-10 30,-34 M-4,6 L-8,-14 M8,-8 L20,-6", stroke=WHITE, sw=4)],
    "zmes": lambda c: [path("M-12,-20 L12,-20", stroke=WHITE, sw=4), path("M-18,14 C-10,20 -2,16 4,24", stroke=WHITE,
                                                                          sw=4, opacity=0.7)],
    "ewaste": lambda c: [],
    "textil": lambda c: [path("M-14,-34 C-10,-24 10,-24 14,-34", stroke=WHITE, sw=4)],
}


def _body(kind):
    """Outline of the bin body: tapered wheelie bins, a box for e-waste, a tall box for textiles, a bell for glass."""
    if kind == "box":
        return "M30,96 L226,96 L226,262 C226,272 220,278 210,278 L46,278 C36,278 30,272 30,262 Z"
    if kind == "tall":
        return "M44,58 L212,58 L212,264 C212,272 206,278 198,278 L58,278 C50,278 44,272 44,264 Z"
    if kind == "bell":
        return ("M40,110 C40,56 80,34 128,34 C176,34 216,56 216,110 L212,262 C212,272 204,278 194,278 L62,278 "
                "C52,278 44,272 44,262 Z")
    return "M36,92 L220,92 L206,264 C205,272 200,278 190,278 L66,278 C56,278 51,272 50,264 Z"


def bin_svg(name):
    m = MATERIALS[name]
    col, dark = m["bin"], m["dark"]
    lid = mix(col, "#000000", 0.18)
    kind = {"ewaste": "box", "textil": "tall", "sklo": "bell"}.get(name, "wheelie")
    body = _body(kind)
    parts = [ellipse(128, 288, 104, 10, "#000000", opacity=0.2)]
    if kind in ("wheelie", "bell"):
        parts += [circle(66, 280, 16, "#3a3d42", stroke=OUT, sw=6), circle(66, 280, 6, "#9aa3ae"),
                  circle(190, 280, 16, "#3a3d42", stroke=OUT, sw=6), circle(190, 280, 6, "#9aa3ae")]
    else:
        parts += [rect(48, 272, 28, 18, "#3a3d42", rx=4, stroke=OUT, sw=5),
                  rect(180, 272, 28, 18, "#3a3d42", rx=4, stroke=OUT, sw=5)]
    parts += [path(body, fill=col)]
    # Right-hand shade and left-hand gloss inside the outline.
    parts += [shade("M176,60 L232,60 L232,290 L176,290 Z", opacity=0.0)]
    if kind == "wheelie":
        parts += [shade("M186,92 L220,92 L206,264 C205,272 200,278 190,278 L176,278 Z", opacity=0.16),
                  highlight("M52,100 L64,100 L70,262 L62,262 Z", 0.3)]
    elif kind == "box":
        parts += [shade("M196,96 L226,96 L226,262 C226,272 220,278 210,278 L196,278 Z", opacity=0.16),
                  highlight("M42,104 L54,104 L54,266 L42,266 Z", 0.3)]
    elif kind == "tall":
        parts += [shade("M184,58 L212,58 L212,264 C212,272 206,278 198,278 L184,278 Z", opacity=0.16),
                  highlight("M56,70 L68,70 L68,266 L56,266 Z", 0.3)]
    else:
        parts += [shade("M180,44 C204,56 216,80 216,110 L212,262 C212,272 204,278 194,278 L180,278 Z", opacity=0.16),
                  highlight("M58,110 C58,84 70,66 88,56 C78,74 72,92 72,112 L70,262 L62,262 Z", 0.3)]
    # Ribs on the wheelie bins; stitched-panel look elsewhere.
    if kind == "wheelie":
        parts += [path("M88,244 L86,264 M128,244 L128,264 M168,244 L170,264", stroke=dark, sw=5, opacity=0.6)]
    parts += [path(body, stroke=OUT, sw=SW)]

    # Lids and openings.
    if kind == "wheelie" and name != "bio":
        parts += [rect(100, 46, 56, 20, lid, rx=8, stroke=OUT, sw=6),
                  rect(22, 62, 212, 34, lid, rx=14, stroke=OUT, sw=SW),
                  path("M34,72 L222,72", stroke=WHITE, sw=5, opacity=0.35)]
    if name == "bio":
        parts += [path("M40,92 L216,92 L210,98 L46,98 Z", fill="#2b1a0c"),
                  g([rect(-106, -34, 212, 34, lid, rx=14, stroke=OUT, sw=SW),
                     rect(-28, -50, 56, 20, lid, rx=8, stroke=OUT, sw=6),
                     path("M-94,-24 L94,-24", stroke=WHITE, sw=5, opacity=0.35)],
                    transform="translate(128 92) rotate(-9 -100 0)"),
                  outlined("M170,84 C176,64 196,58 208,62 C204,80 188,90 170,84 Z", "#7cbf4e", 5)]
    if name == "plast":
        parts += [ellipse(128, 118, 30, 14, "#2b1a0c", stroke=OUT, sw=5)]
    if name == "kov":
        parts += [rect(98, 106, 60, 24, "#2b1a0c", rx=12, stroke=OUT, sw=5),
                  path("M104,112 L152,112", stroke="#6b4a2a", sw=3)]
    if name == "papier":
        parts += [rect(70, 110, 116, 16, "#2b1a0c", rx=8, stroke=OUT, sw=5)]
    if name == "zmes":
        parts += [path("M74,118 L182,118", stroke=dark, sw=6, opacity=0.6)]
    if name == "sklo":
        parts += [path("M43,124 L213,124 L212,140 L44,140 Z", fill=lid),
                  path("M43,124 L213,124 M44,140 L212,140", stroke=OUT, sw=5),
                  ellipse(128, 76, 34, 20, lid, stroke=OUT, sw=6),
                  ellipse(128, 78, 22, 12, "#2b1a0c"),
                  path("M70,58 C84,46 100,42 112,42", stroke=WHITE, sw=6, opacity=0.4)]
    if name == "ewaste":
        parts += [rect(22, 74, 212, 28, lid, rx=10, stroke=OUT, sw=SW),
                  rect(92, 112, 72, 14, "#2b1a0c", rx=7, stroke=OUT, sw=5),
                  rect(60, 56, 136, 20, lid, rx=6, stroke=OUT, sw=6),
                  path("M76,66 L180,66", stroke=WHITE, sw=4, opacity=0.35)]
    if name == "textil":
        parts += [rect(36, 40, 184, 24, lid, rx=10, stroke=OUT, sw=SW),
                  rect(70, 80, 116, 46, mix(col, "#000000", 0.3), rx=8, stroke=OUT, sw=6),
                  rect(100, 88, 56, 10, mix(col, "#ffffff", 0.4), rx=5, stroke=OUT, sw=4),
                  path("M78,114 L178,114", stroke="#000000", sw=4, opacity=0.25)]

    # The front badge with the symbol.
    cy = 196 if kind != "tall" else 196
    parts += [circle(128, cy, 56, "#fff8ea", stroke=OUT, sw=7),
              circle(128, cy, 46, "none", stroke=mix(col, "#ffffff", 0.55), sw=4),
              g([path(d, fill=dark) for d in SYMBOLS[name]] + SYMBOL_DETAILS[name](dark),
                transform=f"translate(128 {cy})")]
    return document(W, H, parts)


def generate(root, write):
    return [write(root, f"bins/{n}.svg", bin_svg(n)) for n in MATERIALS]
