"""Player avatars: eight children (1-4 girls, 5-8 boys) with their own hair, skin and badge colour, each drawn
as a plain head, a round head badge and a map pin, smiling and laughing (six pictures per avatar)."""
from .common import OUT, WHITE, circle, document, ellipse, g, highlight, mix, outlined, path, poly, rect

SW = 7
DARK = "#2b1a0c"

AVATARS = {
    1: {"skin": "#f6d2b4", "hair": "#7a4424", "style": "long", "badge": "#ff8fb1"},
    2: {"skin": "#fde3cc", "hair": "#f2c14e", "style": "pigtails", "badge": "#8fd3ff", "freckles": True},
    3: {"skin": "#8d5524", "hair": "#2b1a0c", "style": "puffs", "badge": "#ffd447"},
    4: {"skin": "#efc39a", "hair": "#1f1816", "style": "bob", "badge": "#b5e48c"},
    5: {"skin": "#f3c9a4", "hair": "#6b3e1f", "style": "short", "badge": "#5ec8c0"},
    6: {"skin": "#fde0c8", "hair": "#d9662b", "style": "spiky", "badge": "#9ab7ff", "freckles": True},
    7: {"skin": "#6b4226", "hair": "#1a100a", "style": "curly", "badge": "#ffa45c"},
    8: {"skin": "#c68642", "hair": "#1f1816", "style": "cap", "badge": "#c39bff"},
}


def _hair_back(a):
    h, st = a["hair"], a["style"]
    if st == "long":
        return [outlined("M56,130 C48,60 90,40 128,40 C166,40 208,60 200,130 L212,232 C180,246 76,246 44,232 Z", h,
                         SW),
                path("M72,150 L64,226 M184,150 L192,226", stroke=mix(h, "#000000", 0.25), sw=5)]
    if st == "pigtails":
        return [g([outlined("M0,-44 C30,-44 30,44 0,50 C-30,44 -30,-44 0,-44 Z", h, SW),
                   path("M-6,-20 C-10,0 -8,20 0,38", stroke=mix(h, "#000000", 0.2), sw=4)],
                  transform="translate(46 178) rotate(18)"),
                g([outlined("M0,-44 C30,-44 30,44 0,50 C-30,44 -30,-44 0,-44 Z", h, SW),
                   path("M6,-20 C10,0 8,20 0,38", stroke=mix(h, "#000000", 0.2), sw=4)],
                  transform="translate(210 178) rotate(-18)"),
                circle(62, 136, 12, "#e8453c", stroke=OUT, sw=5), circle(194, 136, 12, "#e8453c", stroke=OUT, sw=5)]
    if st == "puffs":
        puff = lambda cx, cy: [circle(cx, cy, 40, h, stroke=OUT, sw=SW),
                               circle(cx - 10, cy - 12, 12, mix(h, "#ffffff", 0.15))]
        return puff(62, 72) + puff(194, 72)
    if st == "bob":
        return [outlined("M50,140 C42,64 86,42 128,42 C170,42 214,64 206,140 L208,200 C196,210 182,208 174,200 "
                         "L82,200 C74,208 60,210 48,200 Z", h, SW)]
    return []


def _hair_front(a):
    h, st = a["hair"], a["style"]
    hd = mix(h, "#000000", 0.25)
    hl = mix(h, "#ffffff", 0.3)
    if st == "long":
        return [outlined("M58,130 C52,70 90,50 128,50 C166,50 204,70 198,130 C190,106 176,94 160,88 C140,104 104,106 "
                         "84,96 C72,104 62,114 58,130 Z", h, SW),
                path("M92,64 C110,56 134,56 150,62", stroke=hl, sw=6, opacity=0.7)]
    if st == "pigtails":
        return [outlined("M60,134 C54,70 92,50 128,50 C164,50 202,70 196,134 C190,110 178,96 164,90 C150,96 138,94 "
                         "128,80 C118,94 106,96 92,90 C78,96 66,110 60,134 Z", h, SW),
                path("M128,56 L128,80", stroke=hd, sw=4),
                path("M88,66 C98,60 110,58 118,58", stroke=hl, sw=6, opacity=0.8)]
    if st == "puffs":
        return [outlined("M62,128 C58,80 90,58 128,58 C166,58 198,80 194,128 C180,104 160,96 128,96 C96,96 76,104 "
                         "62,128 Z", h, SW),
                path("M66,112 C86,92 170,92 190,112", stroke="#e8453c", sw=10),
                path("M66,112 C86,92 170,92 190,112", stroke=OUT, sw=2, opacity=0.5)]
    if st == "bob":
        return [outlined("M58,124 C56,70 90,48 128,48 C166,48 200,70 198,124 L190,108 L66,108 Z", h, SW),
                path("M90,62 C104,56 120,54 134,56", stroke=hl, sw=6, opacity=0.6),
                g([circle(0, -14, 9, "#ff8fb1", stroke=OUT, sw=3), circle(13, -4, 9, "#ff8fb1", stroke=OUT, sw=3),
                   circle(8, 12, 9, "#ff8fb1", stroke=OUT, sw=3), circle(-8, 12, 9, "#ff8fb1", stroke=OUT, sw=3),
                   circle(-13, -4, 9, "#ff8fb1", stroke=OUT, sw=3), circle(0, 0, 7, "#ffd447", stroke=OUT, sw=3)],
                  transform="translate(180 84)")]
    if st == "short":
        return [outlined("M60,128 C50,72 88,46 130,46 C174,46 208,74 196,128 C192,106 184,94 172,88 C148,92 110,88 "
                         "90,72 C84,92 70,102 60,128 Z", h, SW),
                path("M104,60 C124,54 150,56 168,66", stroke=hl, sw=6, opacity=0.6)]
    if st == "spiky":
        pts = [(58, 128), (54, 92), (40, 70), (70, 74), (70, 44), (98, 60), (112, 26), (130, 54), (156, 28), (164, 60),
               (194, 46), (190, 76), (216, 78), (198, 100), (198, 128), (186, 104), (164, 96), (150, 106), (128, 96),
               (108, 106), (92, 96), (72, 104)]
        return [poly(pts, h, stroke=OUT, sw=SW),
                path("M96,76 L112,50 M132,70 L152,46", stroke=hl, sw=5, opacity=0.7)]
    if st == "curly":
        bumps = [(66, 110), (70, 88), (84, 70), (104, 60), (128, 56), (152, 60), (172, 70), (186, 88), (190, 110)]
        return ([outlined("M62,124 C58,76 90,58 128,58 C166,58 198,76 194,124 C186,104 170,96 128,96 C86,96 70,104 "
                          "62,124 Z", h, SW)]
                + [circle(x, y, 15, h, stroke=OUT, sw=SW) for x, y in bumps]
                + [circle(x, y + 2, 15, h) for x, y in bumps]
                + [path("M70,120 C74,104 88,98 128,98 C168,98 182,104 186,120 L186,110 C176,88 80,88 70,110 Z",
                        fill=h)]
                + [circle(x - 4, y - 4, 4, hl, opacity=0.6) for x, y in bumps[1:-1:2]])
    if st == "cap":
        c = "#38a455"
        return [path("M62,120 L58,150 L70,150 L72,118 Z M194,120 L198,150 L186,150 L184,118 Z", fill=h),
                outlined("M58,114 C56,60 92,40 128,40 C164,40 200,60 198,114 Z", c, SW),
                path("M128,42 L128,112", stroke=mix(c, "#000000", 0.3), sw=4),
                path("M82,60 C94,50 108,46 120,46", stroke=WHITE, sw=6, opacity=0.45),
                circle(128, 42, 8, mix(c, "#000000", 0.2), stroke=OUT, sw=4),
                path("M58,114 L198,114", stroke=OUT, sw=SW),
                outlined("M72,110 C100,100 156,100 184,110 C196,116 198,130 188,136 C154,124 102,124 68,136 "
                         "C58,130 60,116 72,110 Z", mix(c, "#000000", 0.2), SW),
                path("M86,116 C110,110 146,110 170,116", stroke=WHITE, sw=4, opacity=0.35),
                circle(128, 78, 14, "#ffd447", stroke=OUT, sw=4),
                path("M121,78 C124,70 134,70 136,78 C132,86 124,86 121,78 Z", fill="#38a455")]
    return []


def face(a, laughing):
    skin = a["skin"]
    shade_c = mix(skin, "#7a3a1a", 0.25)
    cheek = "#ff7f8a"
    parts = _hair_back(a)
    if a["style"] not in ("long", "bob"):
        parts += [circle(62, 148, 15, skin, stroke=OUT, sw=SW), circle(194, 148, 15, skin, stroke=OUT, sw=SW),
                  path("M60,142 C56,150 60,156 66,156 M196,142 C200,150 196,156 190,156", stroke=shade_c, sw=4)]
    parts += [ellipse(128, 142, 68, 74, skin, stroke=OUT, sw=SW),
              path("M172,96 C190,116 196,150 186,182 C178,200 164,210 150,214 C176,194 186,160 180,128 Z",
                   fill=shade_c, opacity=0.35)]
    parts += _hair_front(a)
    brow = mix(a["hair"], "#000000", 0.2)
    eye_y = 148
    if laughing:
        parts += [path("M88,150 C94,136 108,136 114,150", stroke=DARK, sw=7),
                  path("M142,150 C148,136 162,136 168,150", stroke=DARK, sw=7),
                  path("M88,124 C96,116 106,116 114,120 M142,120 C150,116 160,116 168,124", stroke=brow, sw=6)]
    else:
        parts += [ellipse(101, eye_y, 9, 12, DARK), ellipse(155, eye_y, 9, 12, DARK),
                  circle(104, eye_y - 5, 3.5, WHITE), circle(158, eye_y - 5, 3.5, WHITE),
                  path("M88,128 C96,122 106,122 114,126 M142,126 C150,122 160,122 168,128", stroke=brow, sw=6)]
    parts += [ellipse(88, 176, 13, 8, cheek, opacity=0.6 if laughing else 0.4),
              ellipse(168, 176, 13, 8, cheek, opacity=0.6 if laughing else 0.4)]
    if a.get("freckles"):
        for x, y in ((80, 166), (88, 162), (92, 170), (164, 170), (168, 162), (176, 166)):
            parts.append(circle(x, y, 2.5, mix(skin, "#7a3a1a", 0.5)))
    parts += [path("M122,168 C126,174 132,174 136,168", stroke=shade_c, sw=5)]
    if laughing:
        parts += [outlined("M98,180 C100,222 156,222 158,180 Z", "#7a2420", 6),
                  path("M104,184 L152,184 L148,192 L108,192 Z", fill=WHITE),
                  path("M112,208 C118,198 138,198 144,208 C136,214 120,214 112,208 Z", fill="#ff8fa3")]
    else:
        parts += [path("M106,186 C116,200 140,200 150,186", stroke=DARK, sw=6)]
    return parts


def hlava(a, laughing):
    return document(256, 256, face(a, laughing))


def hlava_kruh(a, laughing):
    bg = a["badge"]
    return document(256, 256, [
        circle(128, 128, 120, bg, stroke=OUT, sw=8),
        circle(128, 128, 106, "none", stroke=mix(bg, "#ffffff", 0.45), sw=6),
        path("M40,96 C52,60 84,34 120,30", stroke=WHITE, sw=8, opacity=0.5),
        g(face(a, laughing), transform="translate(128 134) scale(0.76) translate(-128 -138)"),
    ])


def zobak(a, laughing):
    bg = a["badge"]
    pin = "M128,314 C104,266 18,214 18,124 A110,110 0 1 1 238,124 C238,214 152,266 128,314 Z"
    return document(256, 320, [
        ellipse(128, 312, 30, 7, "#000000", opacity=0.25),
        path(pin, fill=bg, stroke=OUT, sw=8),
        path("M128,300 C112,266 60,226 40,180 C64,222 110,252 128,284 Z", fill="#000000", opacity=0.12),
        circle(128, 124, 90, "#fff8ea", stroke=OUT, sw=6),
        path("M44,96 C54,64 80,40 112,32", stroke=WHITE, sw=8, opacity=0.5),
        g(face(a, laughing), transform="translate(128 128) scale(0.62) translate(-128 -138)"),
    ])


KINDS = {
    "zobak": lambda a: zobak(a, False),
    "zobakSmiech": lambda a: zobak(a, True),
    "hlavaKruh": lambda a: hlava_kruh(a, False),
    "hlavaKruhSmiech": lambda a: hlava_kruh(a, True),
    "hlava": lambda a: hlava(a, False),
    "hlavaSmiech": lambda a: hlava(a, True),
}


def generate(root, write):
    out = []
    for i, a in AVATARS.items():
        for kind, fn in KINDS.items():
            out.append(write(root, f"avatars/avatar{i}_{kind}.svg", fn(a)))
    return out
