"""Hand-drawn capital letters as stroke paths (the rasteriser draws no text), for the signs and the logo.

Each glyph is a centre line in a box 100 units tall; words are laid out with a little per-letter tilt and bounce
so they look painted by hand, and drawn as a thick rounded stroke over a wider outline stroke.
"""
import math
import re

from .common import fmt, path

# Centre lines: M, L and C commands only (so they can be transformed point by point), and the advance width.
GLYPHS = {
    "A": ("M0,100 L36,0 L72,100 M15,64 L57,64", 72),
    "B": ("M0,100 L0,0 L30,0 C60,0 60,48 30,48 L0,48 M30,48 C66,48 66,100 30,100 L0,100", 56),
    "C": ("M68,16 C56,-4 0,-8 0,50 C0,108 56,104 68,84", 68),
    "E": ("M52,0 L0,0 L0,100 L52,100 M0,50 L42,50", 52),
    "F": ("M52,0 L0,0 L0,100 M0,48 L42,48", 50),
    "I": ("M0,0 L0,100", 0),
    "J": ("M48,0 L48,66 C48,108 0,108 0,74", 48),
    "K": ("M0,0 L0,100 M56,0 L4,58 M22,40 L60,100", 60),
    "L": ("M0,0 L0,100 L50,100", 50),
    "N": ("M0,100 L0,0 L62,100 L62,0", 62),
    "O": ("M40,0 C92,0 92,100 40,100 C-12,100 -12,0 40,0 Z", 80),
    "P": ("M0,100 L0,0 L30,0 C64,0 64,54 30,54 L0,54", 56),
    "R": ("M0,100 L0,0 L30,0 C64,0 64,54 30,54 L0,54 M26,54 L58,100", 58),
    "T": ("M0,0 L64,0 M32,0 L32,100", 64),
}


def _tokens(d):
    return re.findall(r"[MLCZ]|-?\d+(?:\.\d+)?", d)


def transform_path(d, fn):
    """Applies fn(x, y) -> (x, y) to every point of an M/L/C/Z path."""
    out = []
    toks = _tokens(d)
    i = 0
    while i < len(toks):
        t = toks[i]
        if t == "Z":
            out.append("Z")
            i += 1
            continue
        n = {"M": 1, "L": 1, "C": 3}[t]
        pts = []
        for k in range(n):
            x, y = float(toks[i + 1 + 2 * k]), float(toks[i + 2 + 2 * k])
            px, py = fn(x, y)
            pts.append(f"{fmt(round(px, 1))},{fmt(round(py, 1))}")
        out.append(t + " ".join(pts))
        i += 1 + 2 * n
    return " ".join(out)


def word_paths(word, x, baseline, height, spacing=0.28, tilt=4.0, bounce=0.04, seed=1, arc=0.0, centre=None):
    """Lays out a word; returns (list of per-letter path data, total width). x is the left edge unless centre is
    given, in which case the word is centred on it. arc bends the baseline (positive: smile upwards in the middle)."""
    s = height / 100.0
    widths = [GLYPHS[c][1] for c in word]
    total = (sum(widths) + spacing * 100 * (len(word) - 1)) * s
    if centre is not None:
        x = centre - total / 2
    ds = []
    cx = x
    for i, c in enumerate(word):
        d, w = GLYPHS[c]
        # A fixed pseudo-random wobble per letter: same output every run.
        r = math.sin((i + 1) * 12.9898 + seed * 78.233) * 43758.5453
        r = r - math.floor(r)
        r2 = math.sin((i + 1) * 4.1414 + seed * 17.17) * 1234.5678
        r2 = r2 - math.floor(r2)
        ang = math.radians((r - 0.5) * 2 * tilt)
        dy = (r2 - 0.5) * 2 * bounce * height
        mid = cx + w * s / 2
        if total > 0 and arc:
            u = (mid - (x + total / 2)) / (total / 2)
            dy += arc * height * (u * u - 1)
            ang += math.atan(2 * arc * height * u / (total / 2)) * 0.8
        ox, oy = mid, baseline - height / 2 + dy
        ca, sa = math.cos(ang), math.sin(ang)

        def fn(px, py, w=w):
            lx, ly = (px - w / 2) * s, (py - 50) * s
            return ox + lx * ca - ly * sa, oy + lx * sa + ly * ca

        ds.append(transform_path(d, fn))
        cx += (w + spacing * 100) * s
    return ds, total


def painted(ds, width, fill, outline, outline_width, shadow=None, shadow_offset=(0, 0), gloss=None):
    """Thick rounded strokes: optional drop shadow, outline, fill, and a thin gloss line just above the middle."""
    d = " ".join(ds)
    parts = []
    if shadow:
        parts.append(path(d, stroke=shadow, sw=width + 2 * outline_width, opacity=0.35,
                          transform=f"translate({fmt(float(shadow_offset[0]))} {fmt(float(shadow_offset[1]))})"))
    parts.append(path(d, stroke=outline, sw=width + 2 * outline_width))
    parts.append(path(d, stroke=fill, sw=width))
    if gloss:
        parts.append(path(d, stroke=gloss, sw=width * 0.28, opacity=0.7,
                          transform=f"translate({fmt(-width * 0.12)} {fmt(-width * 0.18)})"))
    return parts
