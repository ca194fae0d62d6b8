"""Shared palette and SVG writing helpers.

The game rasterises with SDL_image's small SVG rasteriser, so everything here sticks to what it draws reliably:
paths, rects, circles, ellipses, polygons, plain fill/stroke attributes, opacity, transforms, and linear or radial
gradients (userSpaceOnUse) defined in <defs> before use. No text, use, style blocks, filters, masks or clip paths.
"""
import math
import os

OUT = "#4a2c14"  # the soft dark-brown outline of every drawing
TEXT = "#5a3a1e"  # the game's standard brown text colour
WHITE = "#ffffff"

WOOD = {"light": "#e9b877", "base": "#cf8f4e", "dark": "#a9683a", "grain": "#8f552b", "edge": "#6e3f1f"}

# Bin colour of each material, a darker shade for its symbol, and the pastel that tints its cube.
MATERIALS = {
    "plast": {"bin": "#f5c12e", "dark": "#b8860b", "tint": "#ffe27a"},
    "kov": {"bin": "#d9473b", "dark": "#9c2a21", "tint": "#f5aba2"},
    "papier": {"bin": "#3b82d1", "dark": "#1f5496", "tint": "#a3cdf5"},
    "sklo": {"bin": "#38a455", "dark": "#1f6e35", "tint": "#abe2ae"},
    "bio": {"bin": "#8b5a2b", "dark": "#5c3716", "tint": "#dcbd92"},
    "zmes": {"bin": "#4b5058", "dark": "#24272c", "tint": "#c4c8ce"},
    "ewaste": {"bin": "#f2871c", "dark": "#b35a05", "tint": "#ffc487"},
    "textil": {"bin": "#8e5bc8", "dark": "#5d3490", "tint": "#d6b9f3"},
}
MATERIAL_ORDER = ["plast", "kov", "papier", "sklo", "bio", "zmes", "ewaste", "textil"]


def fmt(v):
    """Short numbers keep the files small and diffs readable."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def path(d, fill="none", stroke=None, sw=None, **kw):
    if stroke is not None:
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("stroke_linecap", "round")
    return el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def outlined(d, fill, sw=8, **kw):
    """A filled shape with the house outline."""
    return path(d, fill=fill, stroke=OUT, sw=sw, **kw)


def rect(x, y, w, h, fill, rx=None, stroke=None, sw=None, **kw):
    if stroke is not None:
        kw.setdefault("stroke_linejoin", "round")
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def poly(points, fill, stroke=None, sw=None, **kw):
    if stroke is not None:
        kw.setdefault("stroke_linejoin", "round")
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return el("polygon", points=pts, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def line(x1, y1, x2, y2, stroke, sw, **kw):
    return path(f"M{fmt(float(x1))},{fmt(float(y1))} L{fmt(float(x2))},{fmt(float(y2))}", stroke=stroke, sw=sw, **kw)


def polyline_d(points, closed=False):
    d = "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return d + (" Z" if closed else "")


def g(children, transform=None, **kw):
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    a = attrs(transform=transform, **kw)
    return f"<g {a}>{body}</g>" if a else f"<g>{body}</g>"


def highlight(d, opacity=0.45):
    """A soft white gloss; no outline."""
    return path(d, fill=WHITE, opacity=opacity)


def shade(d, colour="#000000", opacity=0.15):
    return path(d, fill=colour, opacity=opacity)


def linear(id_, x1, y1, x2, y2, stops):
    s = "".join(
        f'<stop offset="{fmt(float(o))}" stop-color="{c}"' + (f' stop-opacity="{fmt(float(a))}"' if a != 1 else "") + "/>"
        for o, c, a in [(st + (1,))[:3] for st in stops]
    )
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" x1="{fmt(float(x1))}" y1="{fmt(float(y1))}" '
            f'x2="{fmt(float(x2))}" y2="{fmt(float(y2))}">{s}</linearGradient>')


def radial(id_, cx, cy, r, stops):
    s = "".join(
        f'<stop offset="{fmt(float(o))}" stop-color="{c}"' + (f' stop-opacity="{fmt(float(a))}"' if a != 1 else "") + "/>"
        for o, c, a in [(st + (1,))[:3] for st in stops]
    )
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{fmt(float(cx))}" cy="{fmt(float(cy))}" '
            f'r="{fmt(float(r))}">{s}</radialGradient>')


def document(w, h, body, defs=()):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
    if defs:
        parts.append("<defs>" + "".join(defs) + "</defs>")
    parts.extend(body if isinstance(body, (list, tuple)) else [body])
    parts.append("</svg>\n")
    return "\n".join(parts)


def write(root, rel, text):
    full = os.path.join(root, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    return rel


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_points(cx, cy, r, a0, a1, steps=24):
    """Points along a circle from angle a0 to a1 (degrees, clockwise on screen)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def mix(c1, c2, t):
    """Blend two #rrggbb colours; t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))
