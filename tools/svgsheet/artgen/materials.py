"""The waste icons that the cubes show: four per material, the first being the material's main icon.

Each icon sits on a transparent 256 x 256 canvas and is drawn over a tinted cube, so it carries its own colours
and the house outline; shapes are chunky so that they still read in a 70-pixel icon box.
"""
from .common import (OUT, WHITE, circle, ellipse, g, highlight, line, outlined, path, poly, rect, shade,
                     star_points, document, fmt)

SW = 8


# ---------------------------------------------------------------- paper
def papier_newspaper():
    back = "M70,40 L206,52 L196,226 L58,214 Z"
    page = "M48,36 L190,36 L190,214 L48,214 Z"
    body = [
        outlined(back, "#e7dfcc", SW),
        g([
            outlined(page, "#fcf9f1", SW),
            rect(64, 52, 110, 24, "#5a3a1e", rx=4),
            rect(64, 90, 50, 46, "#8cc2ea", rx=3),
            poly([(64, 136), (84, 110), (98, 124), (106, 116), (114, 136)], "#5c9e4a"),
            circle(100, 102, 6, "#ffd34d"),
        ] + [line(126, y, 174, y, "#8a7a66", 7) for y in (96, 110, 124, 136)]
          + [line(64, y, 174 if i != 3 else 140, y, "#8a7a66", 7) for i, y in enumerate((156, 170, 184, 198))]
          + [path("M48,36 L190,36 L190,214 L48,214 Z", stroke=OUT, sw=SW)], transform="rotate(-6 128 128)"),
        shade("M178,40 L190,40 L190,212 L178,212 Z", opacity=0.08),
    ]
    return body


def papier_box():
    front = "M40,112 L150,132 L150,228 L40,206 Z"
    side = "M150,132 L218,110 L218,202 L150,228 Z"
    top = "M40,112 L106,94 L218,110 L150,132 Z"
    flap_l = "M40,112 L106,94 L76,52 L10,68 Z"
    flap_r = "M150,132 L218,110 L246,72 L182,96 Z"
    flap_b = "M106,94 L218,110 L206,58 L112,44 Z"
    return [
        outlined(flap_b, "#d9a766", SW),
        outlined(top, "#7a4a22", SW),
        shade("M60,108 L106,96 L200,110 L150,124 Z", opacity=0.25),
        outlined(flap_l, "#e7bb7e", SW),
        outlined(front, "#dba363", SW),
        outlined(side, "#bd8446", SW),
        outlined(flap_r, "#e7bb7e", SW),
        rect(0, 0, 0, 0, "none"),
        poly([(84, 121), (106, 125), (106, 221), (84, 216)], "#f3e2b8", opacity=0.9),
        line(84, 121, 84, 216, OUT, 3), line(106, 125, 106, 221, OUT, 3),
        path("M56,150 L70,142 L84,150 M70,142 L70,170", stroke="#7a4a22", sw=5),
        path("M160,150 L200,138", stroke="#8e5c2c", sw=5, opacity=0.6),
    ]


def papier_bag():
    zig = []
    x = 60
    up = True
    while x < 196:
        zig.append((x, 82 if up else 92))
        x += 11.33
        up = not up
    zig.append((196, 82))
    top = " L".join(f"{fmt(float(a))},{fmt(float(b))}" for a, b in zig)
    body = f"M{top} L208,228 L48,228 Z"
    return [
        path("M100,96 C96,40 160,40 156,96", stroke=OUT, sw=22),
        path("M100,96 C96,40 160,40 156,96", stroke="#b9864e", sw=11),
        outlined(body, "#d6a265", SW),
        shade("M58,92 L198,92 L200,112 L57,112 Z", opacity=0.18),
        shade("M172,112 L200,112 L208,226 L178,226 Z", opacity=0.12),
        path("M84,112 L78,226 M172,112 L178,226", stroke="#9a6a35", sw=4),
        circle(128, 162, 28, "#7cbf4e", stroke=OUT, sw=5),
        path("M118,170 C112,150 128,140 140,146 C142,160 132,172 118,170 Z M120,168 L134,152", fill="#f4f9e8",
             stroke="#4c7d2a", sw=3),
        highlight("M62,116 L70,116 L64,220 L56,220 Z", 0.35),
    ]


def papier_envelope():
    return [
        rect(24, 62, 208, 138, "#fff4d9", rx=12, stroke=OUT, sw=SW),
        path("M30,194 L106,128 M226,194 L150,128", stroke="#c9b48b", sw=6),
        outlined("M24,74 C24,66 30,62 38,62 L218,62 C226,62 232,66 232,74 L128,146 Z", "#f4e3b9", SW),
        circle(128, 142, 18, "#d9473b", stroke=OUT, sw=5),
        path("M121,138 L128,146 L136,136", stroke="#ffd7cf", sw=4),
        rect(176, 76, 38, 44, "#7cbf4e", rx=3, stroke=OUT, sw=4, transform="rotate(8 195 98)"),
        circle(195, 98, 9, "#fff4d9", transform="rotate(8 195 98)"),
        path("M40,180 L86,180", stroke="#c9b48b", sw=5),
    ]


# ---------------------------------------------------------------- plastics
def plast_bottle():
    body = ("M112,50 L144,50 L144,62 C144,78 174,84 174,110 L174,140 C174,148 166,152 166,160 C166,168 174,172 "
            "174,180 L174,218 C174,230 164,238 150,238 L106,238 C92,238 82,230 82,218 L82,180 C82,172 90,168 90,160 "
            "C90,152 82,148 82,140 L82,110 C82,84 112,78 112,62 Z")
    return [
        path(body, fill="#b8e4f4"),
        rect(82, 112, 92, 30, "#3aa0dc"),
        path("M100,127 L112,119 L124,127 L136,119 L148,127 L160,119", stroke=WHITE, sw=4),
        shade("M148,80 C166,90 174,100 174,110 L174,218 C174,230 164,238 150,238 L146,238 C158,230 160,220 160,210 "
              "L160,100 C160,92 156,86 148,80 Z", "#1f6d9a", 0.18),
        path(body, stroke=OUT, sw=SW),
        path("M90,160 L166,160 M84,196 L172,196", stroke="#6fb6d6", sw=4),
        highlight("M98,104 C98,98 104,96 106,102 L106,220 C106,226 98,226 98,220 Z", 0.7),
        rect(102, 40, 52, 12, "#2470c4", rx=3, stroke=OUT, sw=6),
        rect(108, 14, 40, 28, "#3a8ee6", rx=5, stroke=OUT, sw=SW),
        path("M118,20 L118,36 M128,20 L128,36 M138,20 L138,36", stroke="#23609f", sw=3),
    ]


def plast_cup():
    cup = "M74,94 L182,94 L164,232 L92,232 Z"
    return [
        path("M138,78 L176,12", stroke=OUT, sw=22),
        path("M138,78 L176,12", stroke="#ff6b7a", sw=12),
        path("M150,57 L158,43 M165,31 L170,22", stroke=WHITE, sw=6, stroke_linecap="butt"),
        outlined(cup, "#f8f8f6", SW),
        outlined("M80,140 L176,140 L168,196 L88,196 Z", "#ff8fb1", 6),
        circle(128, 168, 13, "#fff1f5", stroke="#c4587d", sw=3),
        shade("M160,96 L182,96 L164,230 L150,230 Z", opacity=0.1),
        highlight("M86,104 L96,104 L104,224 L96,224 Z", 0.6),
        outlined("M80,82 C84,52 172,52 176,82 Z", "#e9f4fa", SW),
        rect(64, 78, 128, 20, "#dbe8f0", rx=9, stroke=OUT, sw=SW),
    ]


def plast_bag():
    body = "M54,98 L202,98 C212,140 216,196 208,224 Q128,240 48,224 C40,196 44,140 54,98 Z"
    return [
        path("M74,104 C70,26 110,26 106,104", stroke=OUT, sw=24),
        path("M74,104 C70,26 110,26 106,104", stroke="#e3f0fc", sw=13),
        path("M150,104 C146,26 186,26 182,104", stroke=OUT, sw=24),
        path("M150,104 C146,26 186,26 182,104", stroke="#e3f0fc", sw=13),
        path(body, fill="#e3f0fc"),
        shade("M180,100 L202,100 C212,140 216,196 208,224 L190,227 C198,190 194,140 180,100 Z", "#2a5d8c", 0.14),
        circle(128, 162, 32, "#3aa0dc"),
        path("M110,162 C110,142 146,142 146,162 C146,182 110,182 110,162 M118,158 L124,158 M132,158 L138,158 "
             "M118,170 C124,178 132,178 138,170", stroke=WHITE, sw=5),
        path("M70,120 C86,130 80,150 92,160 M170,196 C176,184 190,186 194,170", stroke="#a8c6e0", sw=4),
        path(body, stroke=OUT, sw=SW),
        highlight("M62,112 C60,140 58,180 60,212 L68,214 C66,180 68,140 72,112 Z", 0.8),
    ]


def plast_tub():
    body = "M48,104 L78,214 Q128,236 178,214 L208,104 Z"
    return [
        outlined(body, "#fbfbf8", SW),
        path("M58,140 L198,140 L186,184 Q128,198 70,184 Z", fill="#ff9fb8"),
        circle(128, 162, 17, "#e8334f", stroke=OUT, sw=4),
        path("M118,148 L128,144 L138,148", stroke="#4aa040", sw=6),
        circle(123, 164, 2.5, "#ffe1a8"), circle(133, 158, 2.5, "#ffe1a8"), circle(130, 170, 2.5, "#ffe1a8"),
        shade("M180,108 L208,104 L178,214 Q168,220 156,224 Z", opacity=0.09),
        highlight("M64,116 L74,116 L92,212 L84,210 Z", 0.7),
        path(body, stroke=OUT, sw=SW),
        ellipse(128, 102, 86, 22, "#d7dde3", stroke=OUT, sw=SW),
        outlined("M200,96 L236,80 C244,78 248,88 242,94 L214,110 Z", "#d7dde3", 6),
        ellipse(128, 100, 66, 13, "#eef2f5"),
        path("M84,98 C110,92 150,92 172,98", stroke=WHITE, sw=5, opacity=0.8),
    ]


# ---------------------------------------------------------------- metal
def kov_can():
    body = "M88,44 L78,64 L78,204 L90,224 Q128,234 166,224 L178,204 L178,64 L168,44 Z"
    return [
        path(body, fill="#27a6a0"),
        path("M78,116 C110,96 146,150 178,124 L178,160 C146,186 110,130 78,152 Z", fill="#f4f7f9"),
        path("M78,134 C110,114 146,168 178,142", stroke="#f2b233", sw=6, stroke_linecap="butt"),
        rect(78, 196, 100, 10, "#bfc6ce"),
        path("M78,64 L178,64 L168,44 L88,44 Z", fill="#cbd2da"),
        shade("M152,64 L178,64 L178,204 L166,224 L152,227 Z", "#0b3f3d", 0.25),
        highlight("M92,72 L102,72 L102,190 L92,190 Z", 0.55),
        path(body, stroke=OUT, sw=SW),
        path("M90,224 L166,224 M78,204 L178,204 M78,64 L178,64", stroke=OUT, sw=5),
        ellipse(128, 44, 40, 10, "#e3e8ee", stroke=OUT, sw=6),
        outlined("M118,36 C118,28 144,28 144,36 C144,44 118,44 118,36 Z", "#9aa4ae", 4),
        ellipse(131, 36, 6, 3, "#5d6670"),
    ]


def kov_tin():
    body = "M58,90 L58,208 C58,232 198,232 198,208 L198,90 Z"
    return [
        path(body, fill="#c7ced6"),
        rect(58, 108, 140, 84, "#3f9c4a"),
        ellipse(128, 150, 38, 26, "#f7e9a8", stroke=OUT, sw=4),
        circle(116, 150, 10, "#7ac143", stroke="#3d6d1f", sw=3), circle(138, 146, 10, "#7ac143", stroke="#3d6d1f", sw=3),
        circle(128, 160, 9, "#8ad04f", stroke="#3d6d1f", sw=3),
        path("M58,100 C80,106 176,106 198,100 M58,200 C80,206 176,206 198,200", stroke="#8b949e", sw=4),
        shade("M170,92 L198,90 L198,208 C198,218 186,224 170,226 Z", "#102030", 0.2),
        highlight("M68,112 L76,112 L76,206 L68,204 Z", 0.4),
        path(body, stroke=OUT, sw=SW),
        ellipse(128, 90, 70, 18, "#5f6872", stroke=OUT, sw=SW),
        ellipse(128, 92, 58, 11, "#454d56"),
        g([ellipse(0, 0, 66, 18, "#dfe4ea", stroke=OUT, sw=SW),
           ellipse(0, 0, 50, 11, "#c4cbd3"),
           path("M-56,8 L-48,2 L-40,10 L-30,3", stroke=OUT, sw=4)],
          transform="translate(106 58) rotate(-24)"),
    ]


def kov_cap():
    pts = star_points(128, 128, 100, 86, 21)
    return [
        ellipse(132, 138, 98, 96, OUT, opacity=0.35),
        poly(pts, "#f2c14e", stroke=OUT, sw=SW),
        circle(128, 128, 74, "#ffd868", stroke="#b8860b", sw=5),
        poly(star_points(128, 130, 42, 18, 5), "#d9473b", stroke="#8a2a22", sw=4),
        highlight("M78,98 C92,70 130,58 156,66 C126,70 100,86 86,110 Z", 0.65),
        path("M176,176 C166,188 150,196 134,198", stroke="#b8860b", sw=6, opacity=0.6),
    ]


def kov_foil():
    outer = [(70, 64), (122, 40), (170, 54), (208, 92), (220, 140), (200, 190), (156, 220), (102, 218),
             (60, 190), (38, 140), (46, 96)]
    facets = [
        ([(70, 64), (122, 40), (118, 96), (76, 110)], "#f5f7fa"),
        ([(122, 40), (170, 54), (160, 104), (118, 96)], "#dfe4ea"),
        ([(170, 54), (208, 92), (176, 128), (160, 104)], "#b9c1cb"),
        ([(208, 92), (220, 140), (180, 152), (176, 128)], "#9aa3ae"),
        ([(220, 140), (200, 190), (168, 170), (180, 152)], "#aab2bc"),
        ([(200, 190), (156, 220), (140, 176), (168, 170)], "#8e97a2"),
        ([(156, 220), (102, 218), (108, 172), (140, 176)], "#b3bbc5"),
        ([(102, 218), (60, 190), (84, 158), (108, 172)], "#c9d0d8"),
        ([(60, 190), (38, 140), (72, 138), (84, 158)], "#dfe4ea"),
        ([(38, 140), (46, 96), (76, 110), (72, 138)], "#eef1f5"),
        ([(46, 96), (70, 64), (76, 110)], "#ffffff"),
        ([(76, 110), (118, 96), (160, 104), (176, 128), (180, 152), (168, 170), (140, 176), (108, 172), (84, 158),
          (72, 138)], "#d2d8df"),
        ([(118, 96), (160, 104), (132, 132)], "#eef1f5"),
        ([(132, 132), (176, 128), (180, 152), (168, 170)], "#a6aeb8"),
        ([(84, 158), (108, 172), (132, 132), (72, 138)], "#e6eaef"),
    ]
    body = [poly(outer, "#c9d0d8")]
    body += [poly(p, c, stroke="#8a939e", sw=2) for p, c in facets]
    body += [poly(outer, "none", stroke=OUT, sw=SW)]
    body += [poly(star_points(98, 80, 22, 5, 4), WHITE), poly(star_points(166, 150, 14, 4, 4), WHITE)]
    return body


# ---------------------------------------------------------------- glass
def sklo_bottle():
    body = ("M114,44 L142,44 L142,96 C142,112 172,120 172,150 L172,224 C172,232 166,238 158,238 L98,238 "
            "C90,238 84,232 84,224 L84,150 C84,120 114,112 114,96 Z")
    return [
        path(body, fill="#2f8a4c"),
        shade("M150,112 C164,122 172,134 172,150 L172,224 C172,232 166,238 158,238 L152,238 C158,232 158,226 "
              "158,220 L158,150 C158,134 154,122 150,112 Z", "#0b3a1a", 0.35),
        rect(84, 160, 88, 48, "#fbf0d0"),
        path("M84,160 L172,160 M84,208 L172,208", stroke=OUT, sw=4),
        path("M104,184 C112,172 122,172 128,184 C134,196 144,196 152,184", stroke="#b5482f", sw=6),
        highlight("M96,142 C96,128 106,122 108,130 L108,150 L100,150 L100,228 L94,228 L94,150 Z", 0.55),
        highlight("M119,50 L125,50 L125,92 L119,92 Z", 0.5),
        path(body, stroke=OUT, sw=SW),
        rect(110, 16, 36, 34, "#e3b23c", rx=5, stroke=OUT, sw=SW),
        path("M110,38 L146,38", stroke=OUT, sw=4),
    ]


def sklo_jar():
    body = "M70,86 L186,86 C198,86 204,96 204,110 L204,206 C204,224 192,234 176,234 L80,234 C64,234 52,224 52,206 L52,110 C52,96 58,86 70,86 Z"
    return [
        path(body, fill="#dff3f7"),
        path("M52,176 C90,168 160,184 204,172 L204,206 C204,224 192,234 176,234 L80,234 C64,234 52,224 52,206 Z",
             fill="#b9335a"),
        rect(80, 122, 96, 44, WHITE, rx=6, stroke=OUT, sw=4),
        path("M96,140 L160,140 M104,152 L150,152", stroke="#b9335a", sw=6),
        highlight("M66,104 C66,98 72,96 74,102 L74,198 C74,204 66,204 66,198 Z", 0.85),
        highlight("M186,112 L192,112 L192,150 L186,150 Z", 0.7),
        path(body, stroke=OUT, sw=SW),
        rect(74, 72, 108, 18, "#a8d0da", rx=6, stroke=OUT, sw=6),
        rect(66, 28, 124, 46, "#d9473b", rx=10, stroke=OUT, sw=SW),
        circle(92, 44, 6, WHITE, opacity=0.9), circle(124, 56, 6, WHITE, opacity=0.9),
        circle(156, 44, 6, WHITE, opacity=0.9), circle(172, 62, 5, WHITE, opacity=0.9),
        circle(106, 64, 4, WHITE, opacity=0.9),
        path("M78,36 L178,36", stroke=WHITE, sw=4, opacity=0.5),
    ]


def sklo_juice_bottle():
    # A short, round juice bottle, empty but for a last drop, with an orange on its label.
    body = ("M110,40 L146,40 L146,70 C146,82 190,96 190,140 L190,214 C190,228 180,238 166,238 L90,238 "
            "C76,238 66,228 66,214 L66,140 C66,96 110,82 110,70 Z")
    return [
        path(body, fill="#fde7c4"),
        path("M66,204 C100,198 156,210 190,202 L190,214 C190,228 180,238 166,238 L90,238 C76,238 66,228 66,214 Z",
             fill="#f29a2e"),
        rect(66, 138, 124, 56, "#fff8e6"),
        path("M66,138 L190,138 M66,194 L190,194", stroke=OUT, sw=4),
        circle(128, 166, 18, "#f29a2e", stroke=OUT, sw=4),
        path("M128,148 C132,140 140,138 146,140 C142,148 134,150 128,148 Z", fill="#5aa83a", stroke=OUT, sw=3),
        highlight("M80,128 C82,110 96,100 104,98 C96,110 92,120 92,132 L92,222 L82,222 Z", 0.75),
        highlight("M116,46 L122,46 L122,74 L116,74 Z", 0.6),
        path(body, stroke=OUT, sw=SW),
        rect(104, 14, 48, 30, "#f2b43a", rx=6, stroke=OUT, sw=SW),
        path("M112,24 L112,38 M124,24 L124,38 M136,24 L136,38", stroke=OUT, sw=3),
    ]


def sklo_baby_jar():
    # A squat baby-food jar: wide glass, a blue lid and a carrot on the label.
    body = ("M62,104 L194,104 C206,104 212,114 212,126 L212,216 C212,230 202,238 188,238 L68,238 "
            "C54,238 44,230 44,216 L44,126 C44,114 50,104 62,104 Z")
    return [
        path(body, fill="#e4f4f6"),
        path("M44,200 C90,192 166,206 212,196 L212,216 C212,230 202,238 188,238 L68,238 C54,238 44,230 44,216 Z",
             fill="#f6b04a"),
        rect(70, 134, 116, 54, WHITE, rx=8, stroke=OUT, sw=4),
        path("M112,176 L144,148 L150,156 Z", fill="#f28a1e", stroke=OUT, sw=3),
        path("M146,150 L156,138 M146,150 L162,146 M146,150 L152,136", stroke="#4f9a34", sw=4),
        highlight("M58,122 C58,116 64,114 66,120 L66,208 C66,214 58,214 58,208 Z", 0.85),
        path(body, stroke=OUT, sw=SW),
        rect(58, 88, 140, 20, "#a8d0da", rx=6, stroke=OUT, sw=6),
        rect(50, 46, 156, 46, "#3b82d1", rx=10, stroke=OUT, sw=SW),
        path("M66,58 L66,80 M86,58 L86,80 M106,58 L106,80 M126,58 L126,80 M146,58 L146,80 M166,58 L166,80 "
             "M186,58 L186,80", stroke="#2a5f9e", sw=4),
        path("M62,54 L194,54", stroke=WHITE, sw=4, opacity=0.5),
    ]


# ---------------------------------------------------------------- bio
def bio_apple_core():
    flesh = ("M76,56 C108,82 106,112 102,128 C98,150 106,180 84,206 L172,206 C150,180 158,150 154,128 "
             "C150,112 148,82 180,56 Z")
    return [
        outlined(flesh, "#fff1c4", SW),
        path("M102,128 C98,150 106,180 84,206 L96,206 C112,182 108,150 112,128 C114,110 110,86 88,62 L80,58 "
             "C104,82 106,110 102,128 Z", fill="#f3d88e", opacity=0.8),
        outlined("M116,118 C110,130 114,144 120,146 C126,144 128,130 116,118 Z", "#5a3216", 3),
        outlined("M140,118 C134,130 136,144 142,146 C148,144 152,130 140,118 Z", "#5a3216", 3),
        outlined("M70,56 C72,26 184,26 186,56 C170,66 86,66 70,56 Z", "#e23d3d", SW),
        highlight("M92,44 C100,36 118,34 126,36 C116,40 104,44 96,50 Z", 0.6),
        outlined("M78,208 C90,198 166,198 178,208 C176,236 80,236 78,208 Z", "#e23d3d", SW),
        path("M128,34 C128,22 132,14 138,6", stroke=OUT, sw=14),
        path("M128,34 C128,22 132,14 138,6", stroke="#7a4a22", sw=7),
        outlined("M136,20 C150,4 180,8 186,18 C170,32 148,30 136,20 Z", "#5cb34a", 6),
        path("M142,19 L176,16", stroke="#2f6e25", sw=3),
    ]


def bio_banana():
    left = "M118,98 C78,108 48,148 36,208 C56,206 88,176 124,132 Z"
    right = "M138,98 C178,108 208,148 220,208 C200,206 168,176 132,132 Z"
    mid = "M110,104 C100,150 108,200 128,236 C148,200 156,150 146,104 Z"
    top = "M108,114 C104,84 116,58 122,40 L134,40 C140,58 152,84 148,114 Z"
    return [
        outlined(left, "#ffd23f", SW),
        path("M118,106 C86,118 60,150 48,196 C70,180 96,152 120,128 Z", fill="#fff1a6"),
        outlined(right, "#ffd23f", SW),
        path("M138,106 C170,118 196,150 208,196 C186,180 160,152 136,128 Z", fill="#fff1a6"),
        outlined(mid, "#ffd23f", SW),
        path("M118,110 C112,150 116,190 128,222 C140,190 144,150 138,110 Z", fill="#fff6c4"),
        path("M36,208 C40,196 46,190 52,186 L58,196 C50,204 44,206 36,208 Z", fill="#6e4a1f"),
        path("M220,208 C216,196 210,190 204,186 L198,196 C206,204 212,206 220,208 Z", fill="#6e4a1f"),
        path("M128,236 C124,228 122,222 122,216 L134,216 C134,222 132,228 128,236 Z", fill="#6e4a1f"),
        outlined(top, "#f6c12c", SW),
        shade("M136,48 C142,62 150,86 148,112 L140,112 C142,88 136,62 132,48 Z", "#a06a00", 0.25),
        rect(118, 20, 20, 24, "#7a5526", rx=4, stroke=OUT, sw=6),
        circle(116, 90, 4, "#8a5a1e", opacity=0.7), circle(138, 74, 3, "#8a5a1e", opacity=0.7),
        circle(84, 152, 4, "#8a5a1e", opacity=0.7), circle(180, 160, 4, "#8a5a1e", opacity=0.7),
    ]


def _leaf(cx, cy, size, angle, fill, vein):
    s = size / 90.0
    d = "M0,-90 C52,-52 52,48 0,90 C-52,48 -52,-52 0,-90 Z"
    veins = "M0,-70 L0,96 M0,-30 L26,-50 M0,-30 L-26,-50 M0,10 L30,-12 M0,10 L-30,-12 M0,48 L24,30 M0,48 L-24,30"
    return g([outlined(d, fill, SW / s), path("M0,-86 C26,-50 30,0 12,40 C30,-6 20,-50 0,-86 Z", fill=WHITE,
                                                opacity=0.25),
              path(veins, stroke=vein, sw=5 / s)],
             transform=f"translate({cx} {cy}) rotate({angle}) scale({fmt(float(s))})")


def bio_leaves():
    return [
        path("M128,222 C128,200 124,186 116,172", stroke=OUT, sw=12),
        path("M128,222 C128,200 124,186 116,172", stroke="#7a4a22", sw=6),
        _leaf(86, 118, 88, -38, "#f29a38", "#b35a12"),
        _leaf(170, 110, 84, 34, "#e0513a", "#962a18"),
        _leaf(128, 104, 92, 0, "#6cbf4a", "#2f7a25"),
    ]


def bio_eggshell():
    cup = ("M50,134 L66,116 L82,136 L98,114 L114,138 L130,114 L146,136 L162,114 L178,136 L194,116 L206,132 "
           "C210,196 172,232 128,232 C84,232 46,196 50,134 Z")
    cap = "M-70,20 L-56,4 L-40,22 L-24,2 L-8,22 L8,2 L24,22 L40,4 L56,22 L70,8 C68,-40 36,-68 0,-68 C-36,-68 -72,-40 -70,20 Z"
    return [
        outlined(cup, "#fff3dc", SW),
        path("M66,130 L82,146 L98,126 L114,148 L130,126 L146,146 L162,126 L178,146 L192,130 C190,150 160,160 "
             "128,160 C96,160 68,150 66,130 Z", fill="#f1ddb6"),
        shade("M176,150 C196,150 204,140 206,132 C210,196 172,232 128,232 C160,220 180,190 176,150 Z", "#8b5a2b", 0.15),
        circle(92, 190, 4, "#d8b98e"), circle(150, 206, 3, "#d8b98e"), circle(170, 180, 4, "#d8b98e"),
        g([outlined(cap, "#fff3dc", SW), circle(-20, -30, 4, "#d8b98e"), circle(24, -10, 3, "#d8b98e"),
           highlight("M-48,-20 C-44,-44 -24,-58 -6,-60 C-24,-48 -36,-34 -40,-14 Z", 0.7)],
          transform="translate(112 78) rotate(-24)"),
    ]


# ---------------------------------------------------------------- mixed waste
def zmes_chips():
    body = ("M54,40 L202,40 L196,62 C214,110 214,168 196,206 L202,228 L54,228 L60,206 C42,168 42,110 60,62 Z")
    return [
        path(body, fill="#e8453c"),
        rect(54, 40, 148, 22, "#c3322b"), rect(54, 206, 148, 22, "#c3322b"),
        ellipse(128, 134, 50, 40, "#ffd447", stroke=OUT, sw=5),
        outlined("M102,140 C104,118 140,108 154,124 C160,140 138,158 116,154 C106,152 102,148 102,140 Z",
                 "#f5a623", 4),
        circle(118, 134, 3, "#c77a10"), circle(134, 128, 3, "#c77a10"), circle(140, 142, 3, "#c77a10"),
        path("M76,84 C90,96 86,112 100,118 M168,176 C176,164 184,168 186,156", stroke="#a92a22", sw=4),
        highlight("M70,70 C62,110 62,160 72,200 L80,200 C72,160 72,110 80,70 Z", 0.45),
        path(body, stroke=OUT, sw=SW),
        path("M66,44 L66,60 M82,44 L82,60 M98,44 L98,60 M114,44 L114,60 M130,44 L130,60 M146,44 L146,60 "
             "M162,44 L162,60 M178,44 L178,60 M194,44 L194,60 M66,210 L66,224 M82,210 L82,224 M98,210 L98,224 "
             "M114,210 L114,224 M130,210 L130,224 M146,210 L146,224 M162,210 L162,224 M178,210 L178,224 "
             "M194,210 L194,224", stroke="#8c231d", sw=3),
        path("M56,62 L200,62 M56,206 L200,206", stroke=OUT, sw=5),
    ]


def zmes_cigarette():
    return [
        path("M176,74 C166,56 186,48 176,30 M196,80 C190,66 204,60 198,46", stroke="#9aa0a8", sw=6, opacity=0.8),
        g([
            outlined("M-92,-26 L-10,-26 L-10,26 L-92,26 C-100,26 -104,14 -104,0 C-104,-14 -100,-26 -92,-26 Z",
                     "#e9a445", SW),
            circle(-76, -10, 3, "#b86e1c"), circle(-58, 8, 3, "#b86e1c"), circle(-40, -8, 3, "#b86e1c"),
            circle(-26, 12, 3, "#b86e1c"), circle(-84, 12, 3, "#b86e1c"),
            outlined("M-10,-26 L44,-26 L56,-18 L50,-6 L60,4 L50,16 L44,26 L-10,26 Z", "#fbfbf8", SW),
            path("M-10,-26 L-10,26", stroke=OUT, sw=5),
            outlined("M44,-26 L56,-18 L50,-6 L60,4 L50,16 L44,26 L66,20 L76,8 L70,-4 L78,-14 L64,-24 Z",
                     "#6f747b", 6),
            circle(66, 0, 5, "#3a3d42"),
            highlight("M-90,-18 L40,-18 L40,-10 L-92,-10 Z", 0.5),
        ], transform="translate(120 150) rotate(-28)"),
    ]


def zmes_wrapper():
    return [
        outlined("M86,102 L34,70 L50,128 L30,188 L86,156 Z", "#f0a7c0", SW),
        outlined("M170,102 L222,70 L206,128 L226,188 L170,156 Z", "#f0a7c0", SW),
        path("M40,84 L78,110 M46,172 L80,150 M216,84 L178,110 M210,172 L176,150", stroke="#c06b8a", sw=4),
        outlined("M82,96 C110,86 146,86 174,96 C182,118 182,140 174,162 C146,172 110,172 82,162 C74,140 74,118 82,96 Z",
                 "#f7c1d3", SW),
        path("M100,110 L156,110 M96,130 L160,130 M100,148 L152,148", stroke="#e38aa9", sw=6),
        ellipse(116, 132, 22, 14, "#8b5a2b", opacity=0.55, transform="rotate(-18 116 132)"),
        ellipse(156, 148, 12, 8, "#8b5a2b", opacity=0.5),
        ellipse(60, 142, 10, 7, "#8b5a2b", opacity=0.5),
        circle(190, 104, 6, "#8b5a2b", opacity=0.5),
        path("M84,100 C96,112 90,126 104,136 M150,94 C160,110 150,126 166,140", stroke="#ffffff", sw=3, opacity=0.6),
        path("M180,44 C186,52 194,52 200,44 M54,214 C60,222 68,222 74,214", stroke="#7b8a3a", sw=5),
    ]


def zmes_toy():
    body = "M34,158 L34,128 Q38,116 58,114 L84,112 L106,78 L166,78 L190,112 L214,116 Q228,120 228,136 L228,158 Z"
    return [
        path(body, fill="#e8453c"),
        outlined("M96,110 L112,88 L134,88 L134,110 Z", "#a8dcf5", 5),
        outlined("M146,110 L146,88 L162,88 L178,110 Z", "#a8dcf5", 5),
        highlight("M44,124 L200,120 L200,128 L44,132 Z", 0.35),
        circle(214, 130, 7, "#ffd447", stroke=OUT, sw=3),
        path(body, stroke=OUT, sw=SW),
        path("M130,80 L122,100 L138,116 L126,136 L140,158", stroke=OUT, sw=6),
        circle(74, 160, 25, "#3a3d42", stroke=OUT, sw=SW), circle(74, 160, 10, "#c9d0d8"),
        rect(178, 154, 18, 10, "#8e97a2", stroke=OUT, sw=4),
        g([circle(0, 0, 25, "#3a3d42", stroke=OUT, sw=SW), circle(0, 0, 10, "#c9d0d8"),
           path("M-4,-16 L4,-16", stroke="#6f747b", sw=4)], transform="translate(204 210) rotate(20)"),
        path("M166,214 L178,214 M160,226 L176,226", stroke="#8e97a2", sw=5),
    ]


# ---------------------------------------------------------------- e-waste
def ewaste_battery():
    return [
        g([
            rect(-46, -92, 92, 184, "#343b45", rx=14),
            path("M-46,-78 C-46,-86 -40,-92 -32,-92 L32,-92 C40,-92 46,-86 46,-78 L46,-30 L-46,-30 Z", fill="#8bd450"),
            path("M-12,-62 L12,-62 M0,-74 L0,-50", stroke=WHITE, sw=8),
            path("M-12,60 L12,60", stroke=WHITE, sw=8),
            shade("M24,-92 L32,-92 C40,-92 46,-86 46,-78 L46,78 C46,86 40,92 32,92 L24,92 Z", opacity=0.25),
            highlight("M-34,-24 L-24,-24 L-24,80 L-34,80 Z", 0.35),
            rect(-46, -92, 92, 184, "none", rx=14, stroke=OUT, sw=SW),
            path("M-46,-30 L46,-30", stroke=OUT, sw=5),
            rect(-18, -112, 36, 22, "#c9d0d8", rx=5, stroke=OUT, sw=6),
            path("M-20,0 L-2,0 L-8,16 L14,-8 L0,-8 L6,-24 Z", fill="#ffd447", stroke=OUT, sw=3),
        ], transform="translate(128 136) rotate(18)"),
    ]


def ewaste_phone():
    return [
        g([
            rect(-62, -108, 124, 216, "#2f3540", rx=20, stroke=OUT, sw=SW),
            rect(-50, -84, 100, 160, "#7fc8f8"),
            path("M18,-40 L-2,-60 M18,-40 L40,-52 M18,-40 L30,-6 L50,10 M18,-40 L-10,-24 L-30,-36 M30,-6 L10,20 L-6,62 "
                 "M-10,-24 L-46,-6", stroke=WHITE, sw=5),
            path("M18,-40 L-2,-60 M18,-40 L40,-52 M18,-40 L30,-6 L50,10 M18,-40 L-10,-24 L-30,-36 M30,-6 L10,20 L-6,62 "
                 "M-10,-24 L-46,-6", stroke="#3c6e96", sw=2),
            highlight("M-50,-84 L-10,-84 L-50,-30 Z", 0.35),
            rect(-18, -98, 36, 6, "#5d6670", rx=3),
            circle(0, 92, 9, "#4b525d", stroke="#1c2026", sw=3),
        ], transform="translate(128 128) rotate(-10)"),
    ]


def ewaste_bulb():
    # An LED bulb: frosted glass over a ring of light chips, a white plastic neck and the metal screw.
    glass = "M128,16 C178,16 206,52 206,94 C206,130 182,146 170,166 L86,166 C74,146 50,130 50,94 C50,52 78,16 128,16 Z"
    chips = [circle(128 + dx, 100 + dy, 9, "#ffd23a", stroke="#c27a1c", sw=3)
             for dx, dy in ((0, -26), (24, -10), (16, 18), (-16, 18), (-24, -10))]
    return [
        path(glass, fill="#fffbe6"),
        circle(128, 96, 56, "#fff3a0", opacity=0.6),
        circle(128, 100, 40, "#f4f1e8", stroke="#c9c2ad", sw=4),
        *chips,
        circle(128, 100, 8, "#ffd23a", stroke="#c27a1c", sw=3),
        highlight("M80,70 C84,48 102,34 120,30 C104,44 94,60 92,80 Z", 0.9),
        path(glass, stroke=OUT, sw=SW),
        outlined("M84,164 L172,164 L164,190 L92,190 Z", "#f7f7f2", SW),
        path("M96,176 L160,176", stroke="#c9c2ad", sw=4),
        rect(98, 188, 60, 32, "#c9d0d8", rx=5, stroke=OUT, sw=SW),
        path("M98,200 L158,196 M98,212 L158,208", stroke="#7d8692", sw=5),
        outlined("M110,220 L146,220 L140,238 L116,238 Z", "#4b525d", 6),
    ]


def ewaste_cable():
    cable = "M112,170 C104,226 42,232 40,186 C38,146 98,150 100,190 C102,226 156,238 190,214 C214,196 222,170 214,150"
    return [
        path(cable, stroke=OUT, sw=22),
        path(cable, stroke="#f2f2f0", sw=12),
        g([
            rect(-38, -44, 76, 88, "#f4f4f1", rx=16, stroke=OUT, sw=SW),
            rect(-14, 44, 28, 22, "#dadad5", rx=4, stroke=OUT, sw=6),
            rect(-28, -88, 14, 46, "#e1b23c", rx=3, stroke=OUT, sw=6),
            rect(14, -88, 14, 46, "#e1b23c", rx=3, stroke=OUT, sw=6),
            path("M-22,-20 L22,-20 M-22,-4 L22,-4", stroke="#b9b9b2", sw=5),
            highlight("M-28,-34 L-20,-34 L-20,30 L-28,30 Z", 0.8),
        ], transform="translate(116 112) rotate(12)"),
    ]


# ---------------------------------------------------------------- textiles
def textil_tshirt():
    shirt = ("M90,34 L60,42 L18,80 L44,124 L70,108 L70,226 L186,226 L186,108 L212,124 L238,80 L196,42 L166,34 "
             "C158,58 98,58 90,34 Z")
    return [
        path(shirt, fill="#ff7a59"),
        shade("M160,60 C176,50 186,44 196,42 L238,80 L212,124 L186,108 L186,226 L168,226 L168,100 Z", "#8a2a10", 0.15),
        path("M70,150 L186,150 L186,170 L70,170 Z", fill="#ffd447"),
        poly([(128, 84), (134, 98), (148, 98), (136, 106), (141, 120), (128, 111), (115, 120), (120, 106), (108, 98),
              (122, 98)], WHITE, opacity=0.9),
        path(shirt, stroke=OUT, sw=SW),
        path("M90,34 C98,58 158,58 166,34", stroke="#c9482c", sw=8),
        path("M40,112 L64,96 M216,112 L192,96", stroke="#c9482c", sw=4),
    ]


def textil_sock():
    sock = ("M92,22 L166,22 L166,136 C166,148 172,154 184,156 L206,160 C236,166 240,218 206,224 L124,228 "
            "C80,230 72,196 88,166 L92,156 Z")
    return [
        path(sock, fill="#5cc9a7"),
        rect(92, 62, 74, 16, "#ffd447"), rect(92, 94, 74, 16, "#ffd447"),
        path("M206,160 C236,166 240,218 206,224 L190,225 C204,206 204,176 190,158 Z", fill="#ff8a5c"),
        path("M88,166 C72,196 80,230 124,228 L132,228 C118,210 118,186 128,170 C114,166 98,164 88,166 Z",
             fill="#ff8a5c"),
        highlight("M102,30 L110,30 L110,150 L102,150 Z", 0.35),
        path(sock, stroke=OUT, sw=SW),
        rect(86, 14, 86, 28, "#e9f7f1", rx=6, stroke=OUT, sw=SW),
        path("M100,20 L100,36 M112,20 L112,36 M124,20 L124,36 M136,20 L136,36 M148,20 L148,36 M160,20 L160,36",
             stroke="#9fd6c2", sw=3),
    ]


def textil_jeans():
    legs = "M64,46 L192,46 L210,230 L150,230 L130,104 L126,104 L106,230 L46,230 Z"
    return [
        path(legs, fill="#3b6fb6"),
        shade("M130,104 L150,230 L170,230 L146,96 Z", "#0d2a55", 0.25),
        path("M64,50 C70,84 92,92 112,90 M192,50 C186,84 164,92 144,90", stroke="#f2c14e", sw=3,
             stroke_dasharray="7 5"),
        path("M128,50 L128,100", stroke="#2a5290", sw=4),
        path("M52,214 L106,214 M150,214 L206,214", stroke="#f2c14e", sw=3, stroke_dasharray="7 5"),
        highlight("M70,60 L80,60 L62,220 L54,220 Z", 0.25),
        path(legs, stroke=OUT, sw=SW),
        rect(60, 24, 136, 26, "#2f5e9e", rx=4, stroke=OUT, sw=SW),
        rect(80, 20, 10, 34, "#2f5e9e", rx=3, stroke=OUT, sw=4), rect(166, 20, 10, 34, "#2f5e9e", rx=3, stroke=OUT, sw=4),
        circle(128, 37, 7, "#e1b23c", stroke=OUT, sw=3),
    ]


def textil_shoe():
    upper = ("M34,186 L38,112 C40,98 56,92 70,100 L94,116 C110,96 130,86 150,96 L198,128 C222,138 236,152 "
             "236,178 L236,188 Z")
    return [
        path(upper, fill="#e8503c"),
        path("M170,112 L198,128 C222,138 236,152 236,178 L236,186 L200,186 C206,160 196,130 170,112 Z",
             fill="#ffffff"),
        path("M46,150 C90,146 140,160 176,176", stroke="#ffd447", sw=10),
        path("M104,110 L126,136 M118,100 L142,126 M134,96 L156,118 M104,132 L132,104 M120,134 L146,110",
             stroke=WHITE, sw=5),
        highlight("M44,118 C44,108 54,104 62,110 L52,150 L44,150 Z", 0.4),
        path(upper, stroke=OUT, sw=SW),
        rect(26, 182, 214, 34, "#fbfbf8", rx=14, stroke=OUT, sw=SW),
        path("M40,200 L226,200", stroke="#c9ccd1", sw=5),
        rect(34, 102, 30, 16, "#f7d2c9", rx=6, stroke=OUT, sw=4, transform="rotate(-8 49 110)"),
    ]


ICONS = {
    "papier": [papier_newspaper, papier_box, papier_bag, papier_envelope],
    "plast": [plast_bottle, plast_cup, plast_bag, plast_tub],
    "kov": [kov_can, kov_tin, kov_cap, kov_foil],
    "sklo": [sklo_bottle, sklo_jar, sklo_juice_bottle, sklo_baby_jar],
    "bio": [bio_apple_core, bio_banana, bio_leaves, bio_eggshell],
    "zmes": [zmes_chips, zmes_cigarette, zmes_wrapper, zmes_toy],
    "ewaste": [ewaste_battery, ewaste_phone, ewaste_bulb, ewaste_cable],
    "textil": [textil_tshirt, textil_sock, textil_jeans, textil_shoe],
}

DESCRIPTIONS = {
    "papier": ["newspaper", "cardboard box", "paper bag", "envelope"],
    "plast": ["bottle", "takeaway cup", "shopping bag", "yoghurt tub"],
    "kov": ["drink can", "food tin", "bottle cap", "crumpled foil"],
    "sklo": ["bottle", "jam jar", "juice bottle", "baby-food jar"],
    "bio": ["apple core", "banana peel", "leaves", "egg shell"],
    "zmes": ["crisp packet", "cigarette end", "dirty sweet wrapper", "broken toy car"],
    "ewaste": ["battery", "cracked phone", "LED bulb", "cable and plug"],
    "textil": ["T-shirt", "sock", "jeans", "trainer"],
}


def generate(root, write):
    out = []
    for name, fns in ICONS.items():
        for i, fn in enumerate(fns, 1):
            out.append(write(root, f"materials/{name}_{i}.svg", document(256, 256, fn())))
    return out
