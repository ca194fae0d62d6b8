#!/usr/bin/env python3
"""Kills the real Binfall with SIGKILL at random moments and checks what it left on disk.

Each run starts `binfall --headless --automation` on the same data folder and is killed: at a random moment
of its start, while it plays a quick game, or a few milliseconds into the step that ends the round (when the
round's result is being booked). After every kill both store files must pass `PRAGMA integrity_check`, no
stored value may be lower than after the run before, and the round in flight must be in the file whole or not
at all. The suite has a short version of this (tests/game/match3/round_crash_test.cpp); this one is for
maintainers and runs as long as asked.

    scripts/crashtest.py --binary build/release/binfall --runs 200
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from autoplay import find_move, ready  # noqa: E402

STOCK = {"plast": "skladPlast", "kov": "skladKov", "papier": "skladPapier", "sklo": "skladSklo",
         "bio": "skladBio", "zmes": "skladZmes", "ewaste": "skladEwaste", "textil": "skladTextil"}
MONOTONE = list(STOCK.values()) + ["highScoreVZbierani", "pocetZodpovedanychPolicok"]


def db_path(data, name):
    return os.path.join(data, "Databases", "Player", name)


def integrity(path):
    # Read-write, as any sqlite3 opens it: a hot journal left by the kill is rolled back first.
    db = sqlite3.connect(path)
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        db.close()


def rows(data):
    db = sqlite3.connect(db_path(data, "player_data.db"))
    try:
        return dict(db.execute("SELECT DKEY, DVALUE FROM PDATA").fetchall())
    finally:
        db.close()


class Game:
    def __init__(self, binary, data, config, seed):
        self.p = subprocess.Popen(
            [binary, "--headless", "--automation", "--data-dir", data, "--config-dir", config,
             "--seed", str(seed), "--lang", "English"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **c):
        self.p.stdin.write(json.dumps(c) + "\n")
        self.p.stdin.flush()

    def cmd(self, **c):
        self.send(**c)
        line = self.p.stdout.readline()
        if not line:
            raise EOFError("binfall ended")
        return json.loads(line)

    def kill(self):
        self.p.send_signal(signal.SIGKILL)
        self.p.wait()


def play_to_the_end(g, rng):
    """Opens the quick game, makes a few moves, steps to the last second and returns the round's bins and the
    session before its end."""
    g.cmd(cmd="step", seconds=1.5)
    if not g.cmd(cmd="tap", name="RychlaHraButton")["ok"]:
        return None
    for _ in range(60):
        g.cmd(cmd="step", seconds=0.1)
        if ready(g.cmd(cmd="state")["round"]):
            break
    for _ in range(rng.randint(1, 6)):
        rnd = g.cmd(cmd="state")["round"]
        move = find_move(rnd["board"]) if ready(rnd) else None
        if move:
            (r1, c1), (r2, c2) = move
            g.cmd(cmd="tap", x=rnd["cells"][r1][c1][0], y=rnd["cells"][r1][c1][1])
            g.cmd(cmd="tap", x=rnd["cells"][r2][c2][0], y=rnd["cells"][r2][c2][1])
        for _ in range(60):
            g.cmd(cmd="step", seconds=0.1)
            if ready(g.cmd(cmd="state")["round"]):
                break
    while True:
        state = g.cmd(cmd="state")
        left = state["round"].get("timeLeft", 0)
        if left < 0.2 or state["round"]["over"]:
            return state
        g.cmd(cmd="step", seconds=max(0.05, min(left - 0.15, 5)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default="build/release/binfall")
    ap.add_argument("--runs", type=int, default=60)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)

    root = tempfile.mkdtemp(prefix="binfall-crash-")
    data, config = os.path.join(root, "data"), os.path.join(root, "config")
    os.makedirs(os.path.dirname(db_path(data, "x")))
    db = sqlite3.connect(db_path(data, "player_data.db"))
    db.execute("CREATE TABLE PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, "
               "DVALUE VARCHAR (25) NOT NULL)")
    db.execute("INSERT INTO PDATA VALUES ('pocetZodpovedanychPolicok', '4')")
    db.commit()
    db.close()

    last, faults, aimed = {}, [], 0
    for run in range(a.runs):
        g = Game(a.binary, data, config, a.seed + run)
        kind = rng.choice(["start", "round", "round"])
        before = None
        try:
            if kind == "start":
                time.sleep(rng.uniform(0, 0.4))
            else:
                state = play_to_the_end(g, rng)
                if state and not state["round"]["over"]:
                    before = state
                    # The step that ends the round, killed a few milliseconds in.
                    g.send(cmd="step", seconds=0.5)
                    time.sleep(rng.uniform(0, 0.02))
                    aimed += 1
        except EOFError:
            faults.append(f"run {run}: the game ended by itself")
        g.kill()

        for name in ("player_data.db", "player_projects_data.db"):
            path = db_path(data, name)
            if os.path.exists(path) and integrity(path) != "ok":
                faults.append(f"run {run}: {name} fails its integrity check")
        now = {k: float(v) for k, v in rows(data).items() if k in MONOTONE}
        for k, v in last.items():
            if now.get(k, 0) + 1e-4 < v:
                faults.append(f"run {run}: {k} went back from {v} to {now.get(k)}")
        if before:
            session = before["session"]
            credited, untouched = 0, 0
            bins = [b for b in before["round"]["bins"] if b["kg"] > 0]
            for b in bins:
                key = STOCK[b["material"]]
                was = float(session[key])
                cap = float(session[key + "Max"])
                if abs(now.get(key, 0) - was) < 1e-3:
                    untouched += 1
                if abs(now.get(key, 0) - min(was + b["kg"], cap)) < 1e-3:
                    credited += 1
            if bins and credited != len(bins) and untouched != len(bins):
                faults.append(f"run {run}: the round was booked in part ({credited} of {len(bins)} materials)")
        last = now
        print(f"run {run:3d} {kind:5s} ok" if not faults or not faults[-1].startswith(f"run {run}:")
              else f"run {run:3d} {kind:5s} FAULT: {faults[-1]}", flush=True)

    print(json.dumps({"runs": a.runs, "killsAtARoundsEnd": aimed, "faults": faults, "folder": root}))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
