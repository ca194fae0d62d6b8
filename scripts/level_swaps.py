#!/usr/bin/env python3
"""Estimates how many swaps each map field takes to win: plays every field's round settings from the level files
with two simple players over many boards and prints mean and worst swaps per field. "greedy" takes the swap that
clears the most target cubes (cascades counted); "casual" takes any swap that makes a run, at random, like a
player who does not aim. The board follows the game's rules: filled without ready-made runs, runs of three or more
in a row or column through the swapped cubes cleared, columns closing up, new cubes falling in, cascades, and a
board without a move dealt again.

    scripts/level_swaps.py                 # all five levels, 40 boards per field
    scripts/level_swaps.py --games 200 --level 3
"""
import argparse
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
KG = {"papier": 0.01, "bio": 0.02, "plast": 0.03, "textil": 0.04, "sklo": 0.05, "zmes": 0.06, "ewaste": 0.08,
      "kov": 0.1}


def runs(b, w, h):
    """Every cell that is part of a straight run of three or more."""
    hit = set()
    for r in range(h):
        c = 0
        while c < w:
            e = c
            while e + 1 < w and b[r][e + 1] == b[r][c]:
                e += 1
            if e - c >= 2:
                hit.update((r, k) for k in range(c, e + 1))
            c = e + 1
    for c in range(w):
        r = 0
        while r < h:
            e = r
            while e + 1 < h and b[e + 1][c] == b[r][c]:
                e += 1
            if e - r >= 2:
                hit.update((k, c) for k in range(r, e + 1))
            r = e + 1
    return hit


def deal(w, h, mats, rng):
    b = [[None] * w for _ in range(h)]
    for r in range(h):
        for c in range(w):
            choices = [m for m in mats if not (c >= 2 and b[r][c - 1] == b[r][c - 2] == m)
                       and not (r >= 2 and b[r - 1][c] == b[r - 2][c] == m)]
            b[r][c] = rng.choice(choices)
    return b


def settle(b, w, h, mats, rng, target):
    """Clears runs and refills until the board rests; returns the target cubes cleared."""
    got = 0
    while True:
        hit = runs(b, w, h)
        if not hit:
            return got
        got += sum(1 for r, c in hit if b[r][c] == target)
        for c in range(w):
            col = [b[r][c] for r in range(h) if (r, c) not in hit]
            col = [rng.choice(mats) for _ in range(h - len(col))] + col
            for r in range(h):
                b[r][c] = col[r]


def moves(b, w, h):
    out = []
    for r in range(h):
        for c in range(w):
            for rr, cc in ((r, c + 1), (r + 1, c)):
                if rr >= h or cc >= w or b[r][c] == b[rr][cc]:
                    continue
                b[r][c], b[rr][cc] = b[rr][cc], b[r][c]
                if runs(b, w, h):
                    out.append((r, c, rr, cc))
                b[r][c], b[rr][cc] = b[rr][cc], b[r][c]
    return out


def play(settings, need, rng, greedy):
    w, h = settings["sirkaDosky"], settings["vyskaDosky"]
    mats = [m["typ"] for m in settings["herneMaterialy"]]
    target = settings["vyhernyMaterial"]
    b = deal(w, h, mats, rng)
    got = swaps = 0
    while got < need and swaps < 2000:
        ms = moves(b, w, h)
        if not ms:
            b = deal(w, h, mats, rng)
            continue
        if greedy:
            best, best_gain = None, -1
            for m in ms:
                trial = [row[:] for row in b]
                r, c, rr, cc = m
                trial[r][c], trial[rr][cc] = trial[rr][cc], trial[r][c]
                gain = settle(trial, w, h, mats, random.Random(0), target)
                if gain > best_gain:
                    best, best_gain = m, gain
            m = best
        else:
            m = rng.choice(ms)
        r, c, rr, cc = m
        b[r][c], b[rr][cc] = b[rr][cc], b[r][c]
        got += settle(b, w, h, mats, rng, target)
        swaps += 1
    return swaps


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--games", type=int, default=40)
    ap.add_argument("--level", type=int)
    a = ap.parse_args()
    table = json.load(open(os.path.join(ROOT, "assets", "config", "fields.json")))["nastaveniaPoli"]
    kilos = {f["id"]: f["pocetKil"] for f in table}
    print(f"{'field':>5} {'board':>5} {'materials':<34} {'cubes':>5} {'greedy mean/max':>16} {'casual mean/max':>16}")
    for n in ([a.level] if a.level else range(1, 6)):
        level = json.load(open(os.path.join(ROOT, "assets", "levels", f"{n}_level.json")))
        for f in level["fields"]:
            s = f["settings"]
            need = math.ceil(round(kilos[int(f["name"])] / KG[s["vyhernyMaterial"]], 6))
            res = {}
            for greedy in (True, False):
                rng = random.Random(int(f["name"]) * 7919 + greedy)
                res[greedy] = [play(s, need, rng, greedy) for _ in range(a.games)]
            mats = ",".join(m["typ"] for m in s["herneMaterialy"])
            print(f"{f['name']:>5} {s['sirkaDosky']}x{s['vyskaDosky']:<3} {mats:<34} {need:>5} "
                  f"{sum(res[True]) / a.games:>10.1f}/{max(res[True]):<5} {sum(res[False]) / a.games:>10.1f}/"
                  f"{max(res[False]):<5}")


if __name__ == "__main__":
    main()
