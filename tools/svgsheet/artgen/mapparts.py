"""The map's shared pieces: the wooden field sign and its digits, the player's marker pin, the level-link signposts
and gate, the completed-field flag, and the daily-gift button icon.

Sizes are authored at 100 picture pixels per world unit, the scale the levels are laid out in, so a picture drawn
at its natural size on the map is sharp: the field sign is 1.6 x 1.6 units with its foot at the bottom centre and its
face centred 1.0 unit above the foot; digits are drawn about 0.55 units high on that face.
"""
from .common import OUT, WHITE, WOOD, circle, document, ellipse, fmt, g, mix, outlined, path, poly, rect
from .letters import painted, transform_path
from .ui import grain, nail, plank

CREAM = "#fff4dc"

# Centre lines of the digits in a 44 x 76 box (M, L, C, Z only, so they can be moved point by point).
DIGITS = {
    "0": "M22,0 C50,0 50,76 22,76 C-6,76 -6,0 22,0 Z",
    "1": "M6,16 L26,0 L26,76",
    "2": "M2,16 C8,-4 44,-4 42,20 C40,38 12,52 0,76 L44,76",
    "3": "M4,8 C20,-6 44,2 40,20 C38,32 28,36 18,36 C32,36 46,44 44,58 C42,80 12,82 0,68",
    "4": "M32,76 L32,0 L0,52 L44,52",
    "5": "M40,0 L8,0 L4,34 C20,26 44,30 44,52 C44,78 12,82 0,68",
    "6": "M38,4 C20,-4 2,12 2,44 C2,70 14,76 22,76 C36,76 44,66 44,54 C44,40 34,32 22,32 C12,32 4,38 2,46",
    "7": "M0,0 L44,0 L16,76",
    "8": ("M22,36 C6,36 4,22 4,18 C4,6 12,0 22,0 C32,0 40,6 40,18 C40,22 38,36 22,36 C8,36 2,46 2,56 "
          "C2,70 12,76 22,76 C32,76 42,70 42,56 C42,46 36,36 22,36 Z"),
    "9": "M42,30 C40,42 32,44 22,44 C10,44 2,36 2,22 C2,8 12,0 22,0 C36,0 42,10 42,30 C42,58 30,76 8,74",
}
DIGIT_W, DIGIT_H = 72, 100


def digit(ch):
    """A painted cream digit with a brown outline, its 44 x 76 glyph box centred in 72 x 100."""
    d = transform_path(DIGITS[ch], lambda x, y: (x + 14, y + 12))
    return document(DIGIT_W, DIGIT_H, painted([d], 13, CREAM, "#5a3a1e", 4.5, shadow="#3a200c",
                                              shadow_offset=(0, 3)))


def field_sign():
    """A square board on a short post; 160 x 160, foot at (80, 158), face centre at (80, 60)."""
    parts = [ellipse(80, 154, 34, 6, "#000000", opacity=0.22),
             rect(70, 96, 20, 60, WOOD["dark"], rx=4, stroke=OUT, sw=5),
             rect(70, 96, 20, 10, "#000000", opacity=0.2)]
    parts += plank(12, 16, 136, 88, 16, seed=5, base="#d69a5a", sw=6, lip=7)
    parts += nail(24, 28, 4.5) + nail(136, 28, 4.5)
    return document(160, 160, parts)


def marker_pin():
    """The gold pin that frames the avatar's own pin; 140 x 175, tip at the bottom centre."""
    d = "M70,172 C56,144 8,116 8,66 A62,62 0 1 1 132,66 C132,116 84,144 70,172 Z"
    parts = [path(d, fill="#000000", opacity=0.2, transform="translate(0 3)"),
             outlined(d, "#ffcf3f", 6),
             path("M70,160 C58,138 20,112 16,70 C24,108 60,132 70,150 Z", fill="#e0a11c", opacity=0.8),
             circle(70, 66, 50, "#fff4dc", stroke="#e0a11c", sw=5),
             path("M26,50 C34,28 50,14 72,10", stroke=WHITE, sw=6, opacity=0.75)]
    return document(140, 175, parts)


def _arrow_plank(x, y, w, h, left, seed):
    """A plank cut to an arrow point on one side, with a painted chevron."""
    tip = h * 0.55
    if left:
        pts = [(x, y + h / 2), (x + tip, y), (x + w, y), (x + w, y + h), (x + tip, y + h)]
    else:
        pts = [(x, y), (x + w - tip, y), (x + w, y + h / 2), (x + w - tip, y + h), (x, y + h)]
    lip = [(px, py + 7) for px, py in pts]
    parts = [poly(lip, WOOD["edge"], stroke=OUT, sw=6), poly(pts, "#d69a5a"),
             rect(x + tip * 0.6, y + h * 0.12, w - tip * 1.2, h * 0.12, WOOD["light"], rx=4, opacity=0.8)]
    parts += grain(x + tip * 0.4, y + h * 0.25, w - tip * 0.8, h * 0.7, seed, rows=2)
    parts.append(poly(pts, "none", stroke=OUT, sw=6))
    cx, cy = x + w / 2 + (6 if left else -6), y + h / 2 + 2
    s = 1 if left else -1
    chev = f"M{fmt(cx + 12 * s)},{fmt(cy - 16)} L{fmt(cx - 6 * s)},{fmt(cy)} L{fmt(cx + 12 * s)},{fmt(cy + 16)}"
    chev2 = f"M{fmt(cx + 30 * s)},{fmt(cy - 16)} L{fmt(cx + 12 * s)},{fmt(cy)} L{fmt(cx + 30 * s)},{fmt(cy + 16)}"
    for c in (chev, chev2):
        parts += painted([c], 9, CREAM, "#5a3a1e", 3.5)
    return parts


def signpost(left):
    """A post with an arrow board towards the neighbouring level and a little lantern; 200 x 240, foot at the
    bottom centre."""
    parts = [ellipse(100, 234, 44, 7, "#000000", opacity=0.22),
             rect(90, 40, 20, 196, WOOD["dark"], rx=5, stroke=OUT, sw=6),
             rect(94, 46, 5, 184, WOOD["light"], opacity=0.5)]
    parts += _arrow_plank(18, 58, 164, 64, left, 2)
    # A second, smaller board pointing the same way, for a real crossroads look.
    parts += _arrow_plank(40 if left else 24, 134, 136, 48, left, 4)
    parts += [path("M100,40 L100,20", stroke=OUT, sw=6), circle(100, 16, 12, "#ffd447", stroke=OUT, sw=5),
              circle(96, 12, 4, WHITE, opacity=0.8)]
    return document(200, 240, parts)


def link_gate():
    """The ground piece at a level's end: a round patch of stepping stones with grass tufts; 240 x 100, centred."""
    parts = [ellipse(120, 58, 114, 36, "#000000", opacity=0.15),
             ellipse(120, 52, 112, 36, "#cfb88a", stroke=mix("#cfb88a", OUT, 0.5), sw=5),
             ellipse(120, 48, 92, 26, "#e7d5a6")]
    for cx, cy, rx in ((64, 50, 20), (104, 40, 18), (146, 54, 20), (184, 44, 16), (120, 64, 14), (86, 66, 12)):
        parts += [ellipse(cx, cy + 3, rx, rx * 0.55, "#8d8f8a"),
                  ellipse(cx, cy, rx, rx * 0.55, "#c9cbc4", stroke=OUT, sw=3.5),
                  ellipse(cx - rx * 0.3, cy - rx * 0.15, rx * 0.35, rx * 0.15, WHITE, opacity=0.6)]
    for x in (14, 222):
        parts.append(path(f"M{x - 8},60 L{x - 4},44 M{x},60 L{x + 2},38 M{x + 8},60 L{x + 10},46", stroke="#3f8f2f",
                          sw=4))
    return document(240, 100, parts)


def field_done():
    """A small green pennant on a pole for a completed field; 80 x 100, foot at the bottom centre-left."""
    parts = [ellipse(30, 96, 16, 4, "#000000", opacity=0.2),
             rect(26, 10, 8, 88, "#8b5a2b", rx=3, stroke=OUT, sw=4),
             outlined("M34,14 C50,8 62,20 76,16 L70,36 L76,56 C62,60 50,48 34,54 Z", "#5cbf4a", 4),
             path("M42,34 L48,40 L60,26", stroke=WHITE, sw=5),
             circle(30, 10, 6, "#ffd447", stroke=OUT, sw=3)]
    return document(80, 100, parts)


def icon_gift():
    """A wrapped present with a big bow and a leaf tag; 256 x 256, in the family of the other round icons."""
    body = [rect(40, 116, 176, 116, "#000000", rx=12, opacity=0.2, transform="translate(0 8)"),
            rect(40, 116, 176, 116, "#e8453c", rx=12, stroke=OUT, sw=10),
            rect(40, 116, 176, 26, "#000000", opacity=0.12),
            rect(26, 84, 204, 44, "#f05a4f", rx=12, stroke=OUT, sw=10),
            rect(110, 84, 36, 148, "#ffd447", stroke=OUT, sw=8),
            rect(118, 90, 8, 136, WHITE, opacity=0.4),
            path("M44,100 L44,110", stroke=WHITE, sw=8, opacity=0.6)]
    bow = [outlined("M128,86 C96,38 50,40 58,66 C64,86 100,88 128,86 Z", "#ffd447", 9),
           outlined("M128,86 C160,38 206,40 198,66 C192,86 156,88 128,86 Z", "#ffd447", 9),
           path("M76,62 C90,58 106,68 118,80 M180,62 C166,58 150,68 138,80", stroke="#d79f1a", sw=6),
           circle(128, 84, 16, "#f5c12e", stroke=OUT, sw=8)]
    tag = [path("M170,170 L196,196", stroke=OUT, sw=4),
           outlined("M196,196 C210,176 236,176 242,186 C236,204 214,210 196,196 Z", "#5cbf4a", 6),
           path("M200,196 C212,192 224,188 236,186", stroke="#2f6e25", sw=3)]
    return document(256, 256, body + bow + tag)


def generate(root, write):
    out = [write(root, "map/field_sign.svg", field_sign()), write(root, "map/marker_pin.svg", marker_pin()),
           write(root, "map/signpost_left.svg", signpost(True)), write(root, "map/signpost_right.svg", signpost(False)),
           write(root, "map/link_gate.svg", link_gate()), write(root, "map/field_done.svg", field_done()),
           write(root, "ui/icon_gift.svg", icon_gift())]
    out += [write(root, f"map/digit_{c}.svg", digit(c)) for c in "0123456789"]
    return out
