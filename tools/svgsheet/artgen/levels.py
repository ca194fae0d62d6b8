"""The five map levels: where the path winds, where the 16 fields, the two links, the three projects and the
decorations stand, each field's round settings, and the level's landscape, cut into four tiles of about one
portrait screen each so that only what the view shows has to be rasterised.

World units: 100 picture pixels a unit, y up, the strip spans x -22 .. 22 and y -9.6 .. 9.6. A level file is
written next to the pictures (assets/levels/<n>_level.json) from the same numbers the landscape is drawn from, so
the path under the signs and the signs themselves cannot drift apart.
"""
import json
import math

from . import scenery as sc
from .common import document, fmt, g

HALF_W, HALF_H = 22.0, 9.6
PX = 100.0
TILES = 4
TILE_W = 2 * HALF_W / TILES
TILE_OVERLAP = 0.1  # neighbouring tiles overlap a little so no seam shows between them

# Order of introduction on the map, ten fields each.
ORDER = ["papier", "bio", "plast", "textil", "sklo", "zmes", "ewaste", "kov"]

# The path through each level as key points (x, y); a smooth curve passes through them. Projects sit above or
# below the path where it leaves room, near the field at which they open.
LEVELS = {
    1: {"theme": "forest", "name": "Les",
        "keys": [(-23, -3.2), (-19, -3.4), (-15, -5.0), (-11, -5.6), (-7, -3.4), (-3, -0.4), (1, -0.8), (5, -3.6),
                 (9, -5.4), (13, -4.6), (17, -2.4), (20.5, -3.0), (23, -3.2)],
        "projects": [(-11.0, "above"), (-0.8, "below"), (9.4, "above")]},
    2: {"theme": "park", "name": "Park",
        "keys": [(-23, -4.6), (-19, -4.4), (-15, -2.0), (-11, -0.6), (-7, -2.8), (-3, -5.4), (1, -5.2), (5, -2.2),
                 (9, -0.4), (13, -1.6), (17, -4.4), (20.5, -4.6), (23, -4.6)],
        "projects": [(-11.4, "below"), (-0.6, "above"), (9.6, "below")]},
    3: {"theme": "river", "name": "Rieka",
        "keys": [(-23, -2.6), (-19, -3.0), (-15, -5.2), (-11, -5.8), (-7, -4.0), (-3, -1.6), (1, -1.2), (5, -3.4),
                 (9, -5.6), (13, -5.2), (17, -3.0), (20.5, -2.8), (23, -2.6)],
        "projects": [(-11.2, "above"), (-0.6, "below"), (9.6, "above")]},
    4: {"theme": "city", "name": "Mesto",
        "keys": [(-23, -5.0), (-19, -4.8), (-15, -2.2), (-11, -0.8), (-7, -3.0), (-3, -5.6), (1, -5.4), (5, -2.6),
                 (9, -0.8), (13, -2.0), (17, -4.6), (20.5, -5.0), (23, -5.0)],
        "projects": [(-11.2, "below"), (-0.8, "above"), (9.4, "below")]},
    5: {"theme": "school", "name": "Skola",
        "keys": [(-23, -3.0), (-19, -3.2), (-15, -5.4), (-11, -5.8), (-7, -3.6), (-3, -1.0), (1, -0.8), (5, -3.2),
                 (9, -5.6), (13, -5.0), (17, -2.8), (20.5, -3.0), (23, -3.0)],
        "projects": [(-11.0, "above"), (-0.8, "below"), (9.4, "above")]},
}

FIELD_X0, FIELD_X1 = -18.4, 18.4
LINK_X = 20.6
PROJECT_W, PROJECT_H = 5.0, 3.6
SIGN_W, PIN_TOP = 1.6, 3.7  # a field's tap area: the sign, and the marker pin standing on it
TOP_LIMIT, BOTTOM_LIMIT = 7.4, -9.2  # room left for the map's header and the phone's lower edge


# ---------------------------------------------------------------- the path
def _catmull(points, steps=12):
    out = []
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(points[-1])
    return out


def path_points(n):
    return _catmull(LEVELS[n]["keys"])


def path_y(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else y0
    return pts[-1][1] if x > pts[-1][0] else pts[0][1]


def _arc_positions(pts, x0, x1, count):
    """count points along the curve between x0 and x1, equally spaced along its length."""
    seg = [(a, b) for a, b in zip(pts, pts[1:]) if b[0] > x0 and a[0] < x1]
    fine = []
    for a, b in seg:
        for k in range(8):
            t = k / 8
            x = a[0] + (b[0] - a[0]) * t
            if x0 <= x <= x1:
                fine.append((x, a[1] + (b[1] - a[1]) * t))
    fine.append((x1, path_y(pts, x1)))
    fine.insert(0, (x0, path_y(pts, x0)))
    lengths = [0.0]
    for a, b in zip(fine, fine[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    out = []
    for i in range(count):
        target = lengths[-1] * i / (count - 1)
        j = max(k for k in range(len(lengths)) if lengths[k] <= target + 1e-9)
        j = min(j, len(fine) - 2)
        t = (target - lengths[j]) / max(lengths[j + 1] - lengths[j], 1e-9)
        out.append((fine[j][0] + (fine[j + 1][0] - fine[j][0]) * t, fine[j][1] + (fine[j + 1][1] - fine[j][1]) * t))
    return out


# ---------------------------------------------------------------- round settings
def board_size(field):
    """Small, quick boards first; the largest the round screen holds (7 x 8) for the last level."""
    for upto, size in ((4, (5, 5)), (10, (5, 6)), (20, (6, 6)), (40, (6, 7)), (56, (7, 7))):
        if field <= upto:
            return size
    return (7, 8)


def material_count(field):
    """Three materials make huge cascades (two to five swaps a field), four need about ten to twenty swaps, five
    thirty to fifty: the fifth material is kept for the last ten fields, the metal ones."""
    if field <= 30:
        return 3
    if field <= 70:
        return 4
    return 5


def round_materials(field):
    """The target material first, then the materials met before it, the newest first, and for the first fields
    (where fewer than three are known) the next ones to come. Older materials take turns from field to field so
    that each keeps turning up."""
    k = (field - 1) // 10
    target = ORDER[k]
    count = material_count(field)
    earlier = ORDER[:k][::-1]
    chosen = [target]
    if earlier:
        chosen.append(earlier[0])  # the material just learnt before this one always stays in play
        rest = earlier[1:]
        need = count - len(chosen)
        if rest and need > 0:
            start = (field - 1) % len(rest)
            rotated = rest[start:] + rest[:start]
            chosen += rotated[:need]
    upcoming = ORDER[k + 1:]
    while len(chosen) < count and upcoming:
        chosen.append(upcoming.pop(0))
    return chosen


def field_settings(field):
    w, h = board_size(field)
    mats = round_materials(field)
    return {"sirkaDosky": w, "vyskaDosky": h, "vyhernyMaterial": mats[0],
            "herneMaterialy": [{"typ": m} for m in mats]}


# ---------------------------------------------------------------- layout
def _rects_overlap(a, b, pad=0.0):
    return not (a[2] + pad <= b[0] or b[2] + pad <= a[0] or a[3] + pad <= b[1] or b[3] + pad <= a[1])


def field_rect(fx, fy):
    return (fx - SIGN_W / 2, fy, fx + SIGN_W / 2, fy + PIN_TOP)


def layout(n):
    """Positions of everything on level n, in world units."""
    lv = LEVELS[n]
    pts = path_points(n)
    fields = _arc_positions(pts, FIELD_X0, FIELD_X1, 16)
    frects = [field_rect(x, y) for x, y in fields]
    projects = []
    for i, (px, side) in enumerate(lv["projects"]):
        xs = [px - PROJECT_W / 2 + PROJECT_W * k / 20 for k in range(21)]
        ys = [path_y(pts, x) for x in xs]
        near = [r for r in frects if r[2] > px - PROJECT_W / 2 - 0.3 and r[0] < px + PROJECT_W / 2 + 0.3]
        if side == "above":
            bottom = max([max(ys) + 0.7] + [r[3] + 0.25 for r in near])
            cy = bottom + PROJECT_H / 2
        else:
            top = min([min(ys) - 0.8] + [r[1] - 0.3 for r in near])
            cy = top - PROJECT_H / 2
        projects.append({"id": 3 * n - 2 + i, "x": round(px, 2), "y": round(cy, 2), "side": side})
    links = {"left": (-LINK_X, path_y(pts, -LINK_X)), "right": (LINK_X, path_y(pts, LINK_X))}
    return {"path": pts, "fields": fields, "projects": projects, "links": links}


def project_rect(p):
    return (p["x"] - PROJECT_W / 2, p["y"] - PROJECT_H / 2, p["x"] + PROJECT_W / 2, p["y"] + PROJECT_H / 2)


# Decorations of each theme: (picture, w, h); the pictures are drawn by scenery.DECORATIONS.
DECOR = {
    "forest": [("forest_pine", 1.9, 3.2), ("forest_oak", 2.2, 2.8), ("bush", 1.6, 1.0), ("mushrooms", 0.9, 0.7),
               ("stump", 1.0, 0.7), ("forest_pine", 1.6, 2.7)],
    "park": [("park_tree", 2.2, 2.8), ("bench", 1.5, 0.9), ("lamp", 0.6, 2.2), ("flowerbed", 1.6, 0.7),
             ("bush", 1.6, 1.0), ("park_tree", 1.9, 2.4)],
    "river": [("willow", 2.4, 2.8), ("reeds", 1.2, 1.2), ("rock", 1.1, 0.7), ("bush", 1.6, 1.0),
              ("reeds", 1.0, 1.0), ("willow", 2.0, 2.4)],
    "city": [("city_tree", 1.4, 2.4), ("lamp", 0.6, 2.2), ("bench", 1.5, 0.9), ("hydrant", 0.5, 0.7),
             ("flowerbed", 1.6, 0.7), ("city_tree", 1.2, 2.0)],
    "school": [("park_tree", 2.2, 2.8), ("bike_rack", 1.6, 0.8), ("bench", 1.5, 0.9), ("flowerbed", 1.6, 0.7),
               ("bush", 1.6, 1.0), ("park_tree", 1.8, 2.3)],
}


# Where a decoration's foot may stand: on the level's own ground, below its far hills (and above the school's
# running track).
FOOT_RANGE = {"forest": (-9.0, 2.0), "park": (-9.0, 1.8), "river": (-9.0, 1.2), "city": (-9.0, 1.2),
              "school": (-6.2, 1.6)}


# Landmarks of the landscape that no decoration may stand in front of (world units).
KEEP_CLEAR = {"school": [(14.8, 1.0, 20.6, 6.0)]}


def _rand(i, salt=0.0):
    r = math.sin(i * 12.9898 + salt * 78.233) * 43758.5453
    return r - math.floor(r)


def decorations(n, lay):
    """Trees and small things beside the path: never over a field, a project or a level's end."""
    theme = LEVELS[n]["theme"]
    kinds = DECOR[theme]
    blocked = [field_rect(x, y) for x, y in lay["fields"]] + [project_rect(p) for p in lay["projects"]]
    for x, y in lay["links"].values():
        blocked.append((x - 1.6, y - 0.8, x + 1.6, y + 2.6))
    blocked += KEEP_CLEAR.get(theme, [])
    placed = []
    i = 0
    attempt = 0
    while attempt < 1500 and len(placed) < 30:
        attempt += 1
        x = -20.5 + _rand(attempt, n) * 41
        kind = kinds[i % len(kinds)]
        name, w, h = kind
        py = path_y(lay["path"], x)
        # Above the path the piece stands behind it, below the path in front of it.
        above = _rand(attempt, n + 9) < 0.55
        foot = py + 0.9 + _rand(attempt, n + 3) * 3.6 if above else py - 1.0 - _rand(attempt, n + 5) * 2.6
        r = (x - w / 2, foot, x + w / 2, foot + h)
        lowest, highest = FOOT_RANGE[theme]
        if foot < lowest or foot > highest or r[3] > TOP_LIMIT:
            continue
        if any(_rects_overlap(r, b, 0.15) for b in blocked):
            continue
        if any(_rects_overlap(r, p["rect"], 0.1) for p in placed):
            continue
        # The path band itself stays clear.
        if any(abs(path_y(lay["path"], xx) - yy) < 0.75 for xx in (r[0], x, r[2]) for yy in (r[1], r[1] + h * 0.3)):
            continue
        placed.append({"picture": name, "x": round(x, 2), "y": round(foot + h / 2, 2), "w": w, "h": h, "rect": r,
                       "order": 10 + int(round((HALF_H - foot) * 2))})
        i += 1
    placed.sort(key=lambda d: (d["order"], d["x"]))
    return placed


# ---------------------------------------------------------------- level file
def level_json(n):
    lay = layout(n)
    theme = LEVELS[n]["theme"]
    level = {"level": n, "background": [], "limits": [], "fields": [], "links": [], "projects": [],
             "decorations": []}
    for t in range(TILES):
        x0 = -HALF_W + t * TILE_W
        level["background"].append({"name": f"Krajina{t + 1}", "picture": f"map/{theme}_{t + 1}.svg",
                                    "x": round(x0 + TILE_W / 2 + TILE_OVERLAP / 2, 2), "y": 0.0,
                                    "w": round(TILE_W + TILE_OVERLAP, 2), "h": 2 * HALF_H, "order": -100 + t})
    level["limits"] = [{"name": "LavyLimit", "side": "left", "x": -16.2},
                       {"name": "PravyLimit", "side": "right", "x": 16.2}]
    for i, (x, y) in enumerate(lay["fields"]):
        number = 16 * (n - 1) + i + 1
        level["fields"].append({"name": str(number), "x": round(x, 2), "y": round(y, 2),
                                "settings": field_settings(number)})
    lx, ly = lay["links"]["left"]
    rx, ry = lay["links"]["right"]
    level["links"] = [{"name": "NizsiLevel", "nizsiLevel": True, "vyssiLevel": False, "x": round(lx, 2),
                       "y": round(ly, 2)},
                      {"name": "VyssiLevel", "nizsiLevel": False, "vyssiLevel": True, "x": round(rx, 2),
                       "y": round(ry, 2)}]
    for p in lay["projects"]:
        pid = p["id"]
        need = 16 * (n - 1) + 4 * (pid - (3 * n - 2) + 1)
        level["projects"].append({"name": f"{pid}_{need}", "x": p["x"], "y": p["y"], "w": PROJECT_W, "h": PROJECT_H,
                                  "pred": f"map/projects/{pid}_pred.svg", "po": f"map/projects/{pid}_po.svg",
                                  "tabula": {"x": 0.0, "y": round(-PROJECT_H / 2 + 0.3, 2)}})
    for k, d in enumerate(decorations(n, lay)):
        level["decorations"].append({"name": f"Dekoracia{k + 1}", "picture": f"map/{d['picture']}.svg", "x": d["x"],
                                     "y": d["y"], "w": d["w"], "h": d["h"], "order": d["order"]})
    return level


def dump_level(level):
    """One object per line inside each list: readable, and diffs stay small when one field changes."""
    out = ["{", f'  "level": {level["level"]},']
    keys = ["background", "limits", "fields", "links", "projects", "decorations"]
    for ki, key in enumerate(keys):
        items = level[key]
        out.append(f'  "{key}": [')
        for i, item in enumerate(items):
            out.append("    " + json.dumps(item, separators=(", ", ": ")) + ("," if i < len(items) - 1 else ""))
        out.append("  ]" + ("," if ki < len(keys) - 1 else ""))
    out.append("}")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- landscape tiles
def to_px(x, y):
    return ((x + HALF_W) * PX, (HALF_H - y) * PX)


def landscape_tiles(n):
    """The level's landscape in picture pixels, cut into TILES pictures."""
    lay = layout(n)
    theme = LEVELS[n]["theme"]
    pts_px = [to_px(x, y) for x, y in lay["path"]]
    scene = sc.THEMES[theme](pts_px, [to_px(x, y) for x, y in lay["fields"]],
                             [to_px(p["x"], p["y"]) for p in lay["projects"]])
    tiles = []
    for t in range(TILES):
        x0 = t * TILE_W * PX
        x1 = x0 + (TILE_W + TILE_OVERLAP) * PX
        w = int(round(x1 - x0))
        defs, body = scene.render(x0, x1)
        tiles.append(document(w, int(2 * HALF_H * PX), [g(body, transform=f"translate({fmt(-x0)} 0)")], defs))
    return tiles


def generate(root, write):
    out = []
    for n, lv in LEVELS.items():
        for t, text in enumerate(landscape_tiles(n)):
            out.append(write(root, f"map/{lv['theme']}_{t + 1}.svg", text))
    for name, fn in sc.DECORATIONS.items():
        out.append(write(root, f"map/{name}.svg", fn()))
    return out


def write_levels(folder, write):
    return [write(folder, f"{n}_level.json", dump_level(level_json(n))) for n in LEVELS]
