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
