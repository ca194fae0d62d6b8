#!/usr/bin/env python3
"""Plays a quick game of Binfall through the automation protocol, as an outside program would.

Starts `binfall --headless --automation` with fresh data and configuration folders, gives the player four
completed fields (so the quick game is open), opens the quick game from the main menu, swaps cubes that make a
run until the round clock runs out, and closes the summary. With --shots DIR it saves screenshots of the menu,
the round, a cascade in flight and the summary. Prints the round's result as JSON on the last line, with the
process's resident memory at the summary and back at the menu, and its peak.

    scripts/autoplay.py --binary build/release/binfall --shots /tmp/shots
    DISPLAY=:1 SDL_AUDIODRIVER=alsa AUDIODEV=null scripts/autoplay.py --window   # a real window and sound device
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time


class Game:
    def __init__(self, binary, data, config, seed, window=False):
        self.p = subprocess.Popen(
            [binary] + ([] if window else ["--headless"]) +
            ["--automation", "--data-dir", data, "--config-dir", config,
             "--seed", str(seed), "--utc-now", "2026-12-22T10:00:00Z", "--lang", "English"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def cmd(self, **c):
        self.p.stdin.write(json.dumps(c) + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            sys.exit("binfall ended unexpectedly")
        return json.loads(line)

    def step(self, seconds):
        return self.cmd(cmd="step", seconds=seconds)

    def round(self):
        return self.cmd(cmd="state")["round"]

    def memory_mb(self):
        m = {}
        with open(f"/proc/{self.p.pid}/status") as f:
            for line in f:
                if line.startswith(("VmRSS:", "VmHWM:")):
                    m[line.split(":")[0]] = round(int(line.split()[1]) / 1024.0, 1)
        return m

    def quit(self):
        self.cmd(cmd="quit")
        self.p.wait(timeout=10)


def run_length(grid, r, c):
    m = grid[r][c]
    if not m:
        return 0

    def count(dr, dc):
        n, rr, cc = 0, r + dr, c + dc
        while 0 <= rr < len(grid) and 0 <= cc < len(grid[rr]) and grid[rr][cc] == m:
            n, rr, cc = n + 1, rr + dr, cc + dc
        return n

    return max(1 + count(0, 1) + count(0, -1), 1 + count(1, 0) + count(-1, 0))


def find_move(grid):
    for r in range(len(grid)):
        for c in range(len(grid[r])):
            for nr, nc in ((r, c + 1), (r + 1, c)):
                if nr >= len(grid) or nc >= len(grid[nr]) or grid[r][c] == grid[nr][nc]:
                    continue
                g = [row[:] for row in grid]
                g[r][c], g[nr][nc] = g[nr][nc], g[r][c]
                if run_length(g, r, c) >= 3 or run_length(g, nr, nc) >= 3:
                    return (r, c), (nr, nc)
    return None


def ready(rnd):
    return rnd and rnd["shown"] and rnd["input"] and not rnd["busy"]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default="build/release/binfall")
    ap.add_argument("--shots", help="folder for screenshots")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--think", type=float, default=1.0, help="seconds of game time before each move")
    ap.add_argument("--window", action="store_true", help="a real window (needs DISPLAY) instead of --headless")
    ap.add_argument("--frame-times", action="store_true",
                    help="step the round's last two seconds and its end frame by frame and report the slowest frames")
    a = ap.parse_args()

    root = tempfile.mkdtemp(prefix="binfall-autoplay-")
    data, config = os.path.join(root, "data"), os.path.join(root, "config")
    os.makedirs(os.path.join(data, "Databases", "Player"))
    # A returning player: the first-run welcome is done.
    os.makedirs(config)
    with open(os.path.join(config, "prefs.json"), "w") as f:
        f.write('{"mozemUkazatTutorialUvodnaObrazovka": 0}\n')
    db = sqlite3.connect(os.path.join(data, "Databases", "Player", "player_data.db"))
    db.execute("CREATE TABLE PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, "
               "DVALUE VARCHAR (25) NOT NULL)")
    db.execute("INSERT INTO PDATA VALUES ('pocetZodpovedanychPolicok', '4')")
    db.commit()
    db.close()

    shots = a.shots
    if shots:
        os.makedirs(shots, exist_ok=True)

    def shot(name):
        if shots:
            g.cmd(cmd="screenshot", file=os.path.join(shots, name + ".png"))

    g = Game(a.binary, data, config, a.seed, a.window)
    g.step(1.5)
    shot("menu")
    g.cmd(cmd="tap", name="RychlaHraButton")
    for _ in range(60):
        g.step(0.1)
        if ready(g.round()):
            break
    if not ready(g.round()):
        g.quit()
        sys.exit("the round did not start: " + json.dumps(g.cmd(cmd="state")["windows"]))
    shot("round")

    moves, cascade_shot = 0, False
    frame_ms = []
    while not g.round()["over"]:
        if a.frame_times and g.round().get("timeLeft", 99) <= 2.5:
            t = time.monotonic()
            g.cmd(cmd="step", frames=1)
            frame_ms.append((time.monotonic() - t) * 1000.0)
            continue
        g.step(a.think)
        rnd = g.round()
        if not ready(rnd):
            continue
        move = find_move(rnd["board"])
        if not move:
            continue
        (r1, c1), (r2, c2) = move
        x1, y1 = rnd["cells"][r1][c1]
        x2, y2 = rnd["cells"][r2][c2]
        if moves % 2:
            direction = "right" if c2 > c1 else "down"
            g.cmd(cmd="swipe", x=x1, y=y1, dir=direction)
        else:
            g.cmd(cmd="tap", x=x1, y=y1)
            g.cmd(cmd="tap", x=x2, y=y2)
        moves += 1
        if not cascade_shot and moves == 3:
            g.step(0.55)  # the swap is done and the cleared icons are on their way to the bins
            shot("cascade")
            cascade_shot = True
        for _ in range(150):
            g.step(0.1)
            r = g.round()
            if r["over"] or ready(r):
                break

    for _ in range(50 * (6 if a.frame_times else 1)):
        if a.frame_times:
            t = time.monotonic()
            g.cmd(cmd="step", frames=1)
            frame_ms.append((time.monotonic() - t) * 1000.0)
        else:
            g.step(0.1)
        if "match3Sumar" in g.cmd(cmd="state")["windows"]:
            break
    for _ in range(60 if a.frame_times else 0):
        t = time.monotonic()
        g.cmd(cmd="step", frames=1)
        frame_ms.append((time.monotonic() - t) * 1000.0)
    g.step(1.0)
    shot("summary")
    at_summary = g.memory_mb()
    result = g.round()
    g.cmd(cmd="tap", name="Pokracovat")
    g.step(5.0)
    windows = g.cmd(cmd="state")["windows"]
    at_menu = g.memory_mb()
    g.quit()
    extra = {"slowestFramesMs": [round(x, 1) for x in sorted(frame_ms)[-5:]]} if a.frame_times else {}
    print(json.dumps({**extra, "moves": moves, "bins": result["bins"], "windowsAfter": windows,
                      "rssAtSummaryMB": at_summary["VmRSS"], "rssBackAtMenuMB": at_menu["VmRSS"],
                      "peakRssMB": at_menu["VmHWM"]}))


if __name__ == "__main__":
    main()
