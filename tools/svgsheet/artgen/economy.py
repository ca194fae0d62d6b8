"""Economy pictures: the warehouse's backdrop and bin cards, the upgrade arrow, the light plank buttons of the
project summary and its material rows."""
import math

from .common import (OUT, TEXT, WHITE, WOOD, circle, document, ellipse, g, highlight, linear, mix, outlined, path,
                     poly, radial, rect)
from .ui import grain, nail, plank

SW = 10
LIGHT_WOOD = "#f1cf98"


def bg_sklad():
    """Inside a warm barn: plank walls, two long shelves with crates and sacks, a swept floor."""
    w, h = 1080, 1920
    defs = [linear("wall", 0, 0, 0, 1500, [(0, "#b97a44"), (1, "#9a5f31")]),
            linear("floor", 0, 1500, 0, 1920, [(0, "#8a5a35"), (1, "#6e4426")]),
            radial("lamp", 540, 160, 900, [(0, "#ffe9b8", 0.55), (1, "#ffe9b8", 0)])]
    parts = [rect(0, 0, w, h, "url(#wall)")]
    # Vertical wall planks with their seams and grain.
    for i in range(10):
        x = i * 108
        parts.append(rect(x, 0, 108, 1500, mix("#b97a44", "#a4693a", (i % 3) / 3.0), opacity=0.55))
        parts.append(path(f"M{x},0 L{x},1500", stroke="#6e3f1f", sw=5, opacity=0.6))
        for k in range(4):
            y = 140 + k * 360 + (i * 53) % 120
            parts.append(path(f"M{x + 30},{y} Q{x + 54},{y + 30} {x + 44},{y + 90}", stroke=WOOD["grain"], sw=4,
                              opacity=0.35))
    parts.append(rect(0, 0, w, h, "url(#lamp)"))
    # Cross beam near the top.
    parts += plank(-20, 60, 1120, 70, 10, seed=2, lip=10)
    # Floor.
    parts += [rect(0, 1500, w, 420, "url(#floor)"), path("M0,1500 L1080,1500", stroke=OUT, sw=8)]
    for i in range(1, 6):
        parts.append(path(f"M0,{1500 + i * 80} L1080,{1500 + i * 80}", stroke="#5a3820", sw=4, opacity=0.45))
    # A few crates and a sack on the floor at the edges, so the cards in the middle keep a calm ground.
    def crate(x, y, s, colour="#d9a35e"):
        return [rect(x + 6, y + 10, s, s, "#000000", rx=6, opacity=0.22),
                rect(x, y, s, s, colour, rx=6, stroke=OUT, sw=7),
                rect(x + s * 0.12, y + s * 0.12, s * 0.76, s * 0.76, "none", stroke="#a8763c", sw=6),
                path(f"M{x + s * 0.12},{y + s * 0.12} L{x + s * 0.88},{y + s * 0.88}", stroke="#a8763c", sw=8)]
    parts += crate(30, 1640, 190) + crate(110, 1490, 150, "#e3b272") + crate(870, 1660, 180)
    parts += [ellipse(760, 1840, 90, 20, "#000000", opacity=0.2),
              outlined("M700,1840 C680,1760 700,1690 740,1670 L790,1670 C830,1690 846,1770 820,1840 Z", "#e8d6a8", 7),
              path("M728,1690 L800,1690", stroke="#a8895a", sw=8)]
    return document(w, h, parts, defs)


def sklad_karta():
    """The card a bin stands on: a light wooden board with a paper label strip along the top."""
    parts = [rect(10, 22, 480, 300, "#000000", rx=30, opacity=0.22)]
    parts += plank(10, 10, 480, 300, 30, seed=4, base=LIGHT_WOOD, lip=12)
    parts += [rect(40, 22, 420, 72, "#fff6e0", rx=16, stroke="#c99c5e", sw=5, opacity=0.9)]
    parts += nail(30, 32, 8) + nail(470, 32, 8)
    return document(500, 330, parts)


def icon_upgrade():
    """A fat up arrow over a plus: more room."""
    d = "M128,22 L222,118 L168,118 L168,222 L88,222 L88,118 L34,118 Z"
    return document(256, 256, [
        path(d, fill="#000000", opacity=0.22, transform="translate(0 8)"),
        outlined(d, "#fff4dc", SW + 2),
        path("M100,132 L100,206", stroke=WHITE, sw=10, opacity=0.7),
        path("M128,132 L128,196 M96,164 L160,164", stroke="#2f7d2a", sw=18),
    ])


def button_plank():
    """A light plank button: the brown text sits on it clearly, and a half-transparent board reads as 'not yet'."""
    parts = plank(8, 8, 584, 156, 44, seed=7, base=LIGHT_WOOD, lip=14)
    parts += nail(50, 86, 9) + nail(550, 86, 9)
    return document(600, 180, parts)


def projekt_riadok():
    """The strip behind a project's material row: cream paper with a soft stitched border."""
    return document(860, 158, [
        rect(6, 12, 848, 140, "#000000", rx=26, opacity=0.12),
        rect(4, 4, 852, 140, "#f6e7c6", rx=26, stroke="#b88e57", sw=5),
        rect(18, 16, 824, 116, "none", rx=18, stroke="#dcc08e", sw=4, stroke_dasharray="14 10"),
    ])


def generate(root, write):
    files = {
        "ui/bg_sklad.svg": bg_sklad(),
        "ui/sklad_karta.svg": sklad_karta(),
        "ui/icon_upgrade.svg": icon_upgrade(),
        "ui/button_plank.svg": button_plank(),
        "ui/projekt_riadok.svg": projekt_riadok(),
    }
    return [write(root, rel, text) for rel, text in files.items()]
