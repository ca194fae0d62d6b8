#!/usr/bin/env python3
"""Draws a map level file the way the map shows it, without the game: landscape, decorations, projects, level
links, and the fields with their signs, numbers and the player's marker. Writes one SVG and rasterises it to PNG
with rsvg-convert (librsvg2-bin).

    scripts/level_preview.py assets/levels/1_level.json /tmp/level1.png            # the whole strip
    scripts/level_preview.py assets/levels/1_level.json /tmp/v.png --view -16.2     # one 540 x 960 screen at x
    scripts/level_preview.py assets/levels/2_level.json /tmp/l2.png --completed 20 --after

--completed gives the completed-field counter (default: the level's sixth field is the current one); --after
shows the projects' after pictures. Field parts are placed as the game places them: the 1.6 x 1.6 sign with its
foot on the field's point, digits 0.55 units high centred on the sign's face 1.0 unit above the foot, the marker
pin 1.4 units wide with its tip 1.9 units above the foot and the avatar's pin inside it.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SVG = os.path.join(ROOT, "assets", "svg")
SCALE = 50.0  # preview pixels per world unit: 19.2 units tall gives the 960 px of a portrait window
HALF_H = 9.6


class Composer:
    def __init__(self):
        self.parts = []
        self.count = 0
        self.cache = {}
        self.missing = []

    def _load(self, rel):
        if rel not in self.cache:
            full = os.path.join(SVG, rel)
            if not os.path.exists(full):
                print(f"{rel}: picture not found under assets/svg/", file=sys.stderr)
                self.missing.append(rel)
                self.cache[rel] = None
                return None
            text = open(full, encoding="utf-8").read()
            m = re.search(r"<svg[^>]*>", text)
            vb = re.search(r'viewBox="([^"]+)"', m.group(0)).group(1)
            inner = text[m.end():text.rindex("</svg>")]
            self.cache[rel] = (vb, inner)
        return self.cache[rel]

    def sprite(self, rel, cx, cy, w, h, opacity=1.0):
        """Places a picture centred on (cx, cy) in world units, fitted inside w x h as the game fits it."""
        loaded = self._load(rel)
        if loaded is None:
            return
        vb, inner = loaded
        self.count += 1
        p = f"p{self.count}_"
        inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{p}{m.group(1)}"', inner)
        inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{p}{m.group(1)})", inner)
        x, y = (cx - w / 2) * SCALE, (HALF_H - cy - h / 2) * SCALE
        self.parts.append(f'<svg x="{x:.2f}" y="{y:.2f}" width="{w * SCALE:.2f}" height="{h * SCALE:.2f}" '
                          f'viewBox="{vb}" preserveAspectRatio="xMidYMid meet" opacity="{opacity}">{inner}</svg>')

    def foot(self, rel, x, y, w, h):
        self.sprite(rel, x, y + h / 2, w, h)


def field(c, f, completed):
    number = int(f["name"])
    x, y = f["x"], f["y"]
    if number > completed + 1:
        return
    c.foot("map/field_sign.svg", x, y, 1.6, 1.6)
    digits = str(number)
    dw = 0.55 * 72 / 100
    for i, d in enumerate(digits):
        c.sprite(f"map/digit_{d}.svg", x + (i - (len(digits) - 1) / 2) * dw * 0.8, y + 1.0, dw, 0.55)
    if number <= completed:
        c.foot("map/field_done.svg", x + 0.75, y + 0.1, 0.5, 0.62)
    else:
        c.foot("map/marker_pin.svg", x, y + 1.9, 1.4, 1.75)
        c.foot("avatars/avatar1_zobak.svg", x, y + 1.9 + 0.14, 1.1, 1.376)


def compose(level, path, completed, after, view):
    c = Composer()
    n = level["level"]
    for b in sorted(level["background"], key=lambda b: b["order"]):
        c.sprite(b["picture"], b["x"], b["y"], b["w"], b["h"])
    for d in sorted(level["decorations"], key=lambda d: d["order"]):
        if d["y"] - d["h"] / 2 > -1e9:
            c.sprite(d["picture"], d["x"], d["y"], d["w"], d["h"])
    for p in level["projects"]:
        c.sprite(p["po"] if after else p["pred"], p["x"], p["y"], p["w"], p["h"])
        need = int(p["name"].split("_")[1])
        if completed >= need and not after:
            c.sprite("ui/projektTabula_en.svg", p["x"] + p["tabula"]["x"], p["y"] + p["tabula"]["y"], 2.2, 0.86)
    for link in level["links"]:
        lower = link["nizsiLevel"]
        c.sprite("map/link_gate.svg", link["x"], link["y"], 2.4, 1.0)
        neighbour = os.path.join(os.path.dirname(os.path.abspath(path)), f"{n - 1 if lower else n + 1}_level.json")
        usable = os.path.exists(neighbour) and (lower or completed >= 16 * n)
        if usable:
            c.foot("map/signpost_left.svg" if lower else "map/signpost_right.svg", link["x"], link["y"], 2.0, 2.4)
    for f in sorted(level["fields"], key=lambda f: -f["y"]):
        field(c, f, completed)
    if view is None:
        x0, w = -22.0, 44.0
    else:
        x0, w = view - 5.4, 10.8
    W, H = w * SCALE, 2 * HALF_H * SCALE
    body = "".join(c.parts)
    return c.missing, (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W:.0f}" height="{H:.0f}" '
            f'viewBox="{(x0 + 22) * SCALE:.2f} 0 {W:.2f} {H:.2f}">'
            f'<g transform="translate({22 * SCALE} 0)">{body}</g></svg>\n')


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("level")
    ap.add_argument("png")
    ap.add_argument("--completed", type=int)
    ap.add_argument("--after", action="store_true")
    ap.add_argument("--view", type=float, help="x of the view's centre: render one portrait screen")
    ap.add_argument("--svg", help="also keep the composed SVG here")
    a = ap.parse_args()
    level = json.load(open(a.level, encoding="utf-8"))
    n = level["level"]
    completed = a.completed if a.completed is not None else 16 * (n - 1) + 5
    missing, text = compose(level, a.level, completed, a.after, a.view)
    out_svg = a.svg or tempfile.mkstemp(suffix=".svg")[1]
    with open(out_svg, "w", encoding="utf-8") as f:
        f.write(text)
    r = subprocess.run(["rsvg-convert", out_svg, "-o", a.png])
    if not a.svg:
        os.unlink(out_svg)
    # A missing picture is a broken level: the PNG is still written so the rest can be looked at.
    sys.exit(r.returncode or (1 if missing else 0))


if __name__ == "__main__":
    main()
