"""The app's icon for a phone's home screen: the logo's sky and hills on a rounded square, the recycling arrows of
the loading spinner in the middle and the logo's sprouting leaf on top. Square, drawn to be read at 48 px."""
from .common import OUT, WHITE, circle, document, fmt, g, linear, outlined, path, poly, polyline_d, rect
from .ui import _spin_arrows


def icon():
    s = 512
    defs = [linear("iconSky", 0, 0, 0, s, [(0, "#8fd3f4"), (0.62, "#d8f1fb"), (1, "#fff5dd")])]
    parts = [rect(0, 0, s, s, "url(#iconSky)", rx=112),
             path(f"M0,390 C120,340 250,352 330,380 C410,408 470,392 {s},370 L{s},{s - 112} "
                  f"C{s},{s - 50} {s - 50},{s} {s - 112},{s} L112,{s} C50,{s} 0,{s - 50} 0,{s - 112} Z",
                  fill="#7cc242"),
             path("M0,430 C140,400 300,420 512,404", stroke="#5aa335", sw=10, opacity=0.6)]
    # The emblem: a cream disc with the three arrows, a little above the middle.
    cx, cy, scale = 256, 246, 1.32
    emblem = [circle(0, 6, 118, "#000000", opacity=0.18), circle(0, 0, 118, "#fff8ea", stroke=OUT, sw=8),
              circle(0, 0, 104, "none", stroke="#e9dcc0", sw=5)]
    emblem += _spin_arrows(0, 0)
    emblem.append(circle(0, 0, 22, "#7cd04a", stroke=OUT, sw=6))
    parts.append(g(emblem, transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(scale)})"))
    # The leaf sprouting from the top of the disc.
    leaf = [path("M0,0 C0,-18 6,-34 18,-44", stroke=OUT, sw=14), path("M0,0 C0,-18 6,-34 18,-44", stroke="#3f8f2f", sw=7),
            outlined("M16,-42 C30,-80 74,-88 94,-80 C84,-46 44,-30 16,-42 Z", "#7cd04a", 8),
            path("M22,-46 C40,-56 60,-68 84,-76", stroke="#3f8f2f", sw=4),
            outlined("M0,-26 C-18,-50 -48,-52 -62,-44 C-50,-20 -22,-14 0,-26 Z", "#5cbf4a", 8),
            path("M-6,-28 C-22,-34 -38,-40 -54,-42", stroke="#3f8f2f", sw=4)]
    parts.append(g(leaf, transform=f"translate({fmt(cx)} {fmt(cy - 118 * scale + 8)}) scale(1.1)"))
    return document(s, s, parts, defs)


def write_web(root, write):
    """The icon is the page's, not the game's: it is written beside the page's own files."""
    return [write(root, "icon.svg", icon())]
