#!/usr/bin/env python3
"""Plays Binfall from a fresh install to the last field through the automation protocol, as a player would.

Starts `binfall --headless --automation` with fresh data and configuration folders (or the ones given), goes
through the welcome and the sign-up, opens the map and plays every field in order: it confirms every notice that
comes (material tutorials, field notices, round instructions, the projects tutorial, the closing message), swaps
cubes until the round is won (aiming at the round's target material), closes the summary, follows the camera to
the next field, and at the end of a level taps its upper link to go on under the loading screen. When nothing
moves on for a minute of game time it stops and reports where it got stuck: this is the end-to-end check that
nothing on the road soft-locks.

With --shots DIR it saves a screenshot of every notice, every summary and every level it arrives in. The last
line printed is a JSON report: fields won, swaps per field, the notices seen, the levels crossed into, and the
rows of the player's SQLite file at the end (eco-dollars, completed fields). The exit code is 0 when the bot
won every field it was asked to.

    scripts/playthrough.py --binary build/release/binfall            # the whole game, about 10 minutes
    scripts/playthrough.py --fields 17 --shots /tmp/road              # up to the first field of level 2
    scripts/playthrough.py --fields 40 --memory                       # the highest resident memory where
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

GENERIC_OK = "Canvas/GenericOznam/Panel/Pokracovat"
MATERIAL_OK = "Canvas/MaterialOznam/Panel/Pokracovat"
POLE_OK = "Canvas/PoleOznam/Panel/Pokracovat"
SIGNUP_OK = "Canvas/SignUpOznam/Panel/Pokracovat"
SUMMARY_OK = "Canvas/Match3Sumar/Panel/Pokracovat"
FIELDS_ON_MAP = 80
# Game seconds without progress (a swap made, a field won, a notice closed, a level crossed) before the bot calls
# it stuck. A swap counts: a long field (level 3 asks for 35 cubes of one material) takes well over a minute of
# swaps and cascades, and only a board that takes no swap for this long is stuck.
STALL_SECONDS = 60.0


class Stuck(Exception):
    pass


class Game:
    def __init__(self, binary, data, config, seed, lang, pixels):
        # Without screenshots nothing needs drawing: the game runs on its recording renderer, many times faster.
        self.p = subprocess.Popen(
            [binary, "--headless", "--automation", "--data-dir", data, "--config-dir", config,
             "--seed", str(seed), "--utc-now", "2026-12-22T10:00:00Z", "--lang", lang]
            + ([] if pixels else ["--no-pixels"]),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def cmd(self, **c):
        self.p.stdin.write(json.dumps(c) + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            raise Stuck("binfall ended unexpectedly")
        return json.loads(line)

    def step(self, seconds):
        return self.cmd(cmd="step", seconds=seconds)

    def state(self):
        return self.cmd(cmd="state")

    def tap_path(self, path):
        a = self.cmd(cmd="tap", path=path)
        if a.get("ok"):
            self.cmd(cmd="step", frames=a["frames"])
        return a.get("ok", False)

    def tap_name(self, name):
        a = self.cmd(cmd="tap", name=name)
        if a.get("ok"):
            self.cmd(cmd="step", frames=a["frames"])
        return a.get("ok", False)

    def rss_mb(self):
        with open(f"/proc/{self.p.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0

    def quit(self):
        try:
            self.cmd(cmd="quit")
            self.p.wait(timeout=10)
        except (Stuck, BrokenPipeError, subprocess.TimeoutExpired):
            self.p.kill()


def in_run(g, r, c):
    m = g[r][c]
    if not m:
        return False

    def count(dr, dc):
        n, rr, cc = 0, r + dr, c + dc
        while 0 <= rr < len(g) and 0 <= cc < len(g[rr]) and g[rr][cc] == m:
            n, rr, cc = n + 1, rr + dr, cc + dc
        return n

    return 1 + count(0, 1) + count(0, -1) >= 3 or 1 + count(1, 0) + count(-1, 0) >= 3


def choose_move(board, target):
    """A swap that makes a run of the target material, else any swap that makes a run, else none."""
    any_move = None
    for r in range(len(board)):
        for c in range(len(board[r])):
            for nr, nc in ((r, c + 1), (r + 1, c)):
                if nr >= len(board) or nc >= len(board[nr]) or board[r][c] == board[nr][nc]:
                    continue
                g = [row[:] for row in board]
                g[r][c], g[nr][nc] = g[nr][nc], g[r][c]
                a, b = in_run(g, r, c), in_run(g, nr, nc)
                if not (a or b):
                    continue
                if (a and g[r][c] == target) or (b and g[nr][nc] == target):
                    return (r, c), (nr, nc)
                any_move = any_move or ((r, c), (nr, nc))
    return any_move


def input_on(s):
    i = s["input"]
    return i["uiDispatch"] and i["uiInput"] and i["gestures"] and not s["loading"]


def on_screen(rect, window):
    """A tap lands at the centre of the object's rectangle, which may stand partly past the window's edge."""
    x, y = centre(rect)
    return 0 <= x < window[0] and 0 <= y < window[1]


def centre(rect):
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def read_rows(data):
    db = os.path.join(data, "Databases", "Player", "player_data.db")
    if not os.path.exists(db):
        return {}
    con = sqlite3.connect(db)
    try:
        return dict(con.execute("SELECT DKEY, DVALUE FROM PDATA").fetchall())
    finally:
        con.close()


class Bot:
    def __init__(self, game, fields, shots, log, dump=None, memory=False):
        self.dump = dump
        self.memory = memory
        self.g = game
        self.fields = fields
        self.shots = shots
        self.log = log
        self.report = {"won": 0, "swaps": {}, "notices": {"generic": [], "material": [], "pole": []},
                       "seconds": {},
                       "levels": [], "exitReached": [], "dollarsAtStart": None}
        self.round_start = None
        self.shot_no = 0
        self.idle_time = 0.0
        self.swaps = 0
        self.level = None
        if memory:
            self.report["memoryMB"] = {"round": 0.0, "summary": 0.0, "map": 0.0}

    def shot(self, name):
        if self.shots:
            self.shot_no += 1
            self.g.cmd(cmd="screenshot", file=os.path.join(self.shots, "%03d_%s.png" % (self.shot_no, name)))

    def progressed(self, what):
        self.idle_time = 0.0
        if self.log:
            print(what, file=sys.stderr)

    def wait(self, seconds=0.1):
        self.g.step(seconds)
        self.idle_time += seconds
        if self.idle_time > STALL_SECONDS:
            s = self.g.state()
            m = s["map"] or {}
            if self.dump:
                with open(self.dump, "w") as f:
                    json.dump(s, f)
            r = s["round"]
            if r["shown"]:
                raise Stuck("nothing moved on for %.0f s in a round: busy %s, input %s, over %s, a move on the "
                            "board %s, board %s" % (STALL_SECONDS, r["busy"], r["input"], r["over"],
                                                    choose_move(r["board"], None) is not None, r["board"]))
            raise Stuck("nothing moved on for %.0f s: windows %s, notices %s, round shown %s, map level %s view %s "
                        "marker %s links %s" % (STALL_SECONDS, s["windows"], json.dumps(s["notices"]),
                                                s["round"]["shown"], m.get("level"), m.get("viewX"), m.get("marker"),
                                                json.dumps(m.get("links"))))

    def handle_notice(self, s):
        n = s["notices"]
        if n["signUp"]["shown"] and not n["generic"]["shown"]:
            self.shot("signup")
            self.g.tap_name("3")
            self.g.tap_name("VekInput")
            self.g.cmd(cmd="text", text="12")
            self.g.step(0.1)
            self.g.tap_path(SIGNUP_OK)
            self.progressed("signed up")
            return True
        for kind, ok, key in (("generic", GENERIC_OK, "text"), ("material", MATERIAL_OK, "title"),
                              ("pole", POLE_OK, "title")):
            if n[kind]["shown"]:
                self.shot(kind)
                seen = n[kind][key]
                if kind == "pole":
                    seen = {"title": n[kind]["title"], "target": n[kind]["target"], "reward": n[kind]["reward"]}
                    self.round_start = s["time"]
                self.report["notices"][kind].append(seen)
                self.g.tap_path(ok)
                self.progressed("%s notice: %s" % (kind, json.dumps(seen)[:70]))
                return True
        return False

    def play_round(self, s):
        rnd = s["round"]
        if rnd["over"] or rnd["busy"] or not rnd["input"]:
            return False
        move = choose_move(rnd["board"], (rnd.get("target") or {}).get("material"))
        if not move:
            return False
        (r1, c1), (r2, c2) = move
        x, y = rnd["cells"][r1][c1]
        direction = "right" if c2 > c1 else "down"
        a = self.g.cmd(cmd="swipe", x=x, y=y, dir=direction)
        if a.get("ok"):
            self.g.cmd(cmd="step", frames=a["frames"])
            self.swaps += 1
            # Progress only when the board took the swap; a board that ignores swipes is stuck all the same.
            after = self.g.state()["round"]
            if after["busy"] or after["over"] or after["board"] != rnd["board"]:
                self.idle_time = 0.0
        return True

    def on_map(self, s):
        m = s["map"]
        window = s["window"]
        completed = s["session"]["pocetZodpovedanychPolicok"]
        if m["level"] != self.level:
            self.level = m["level"]
            self.report["levels"].append(self.level)
            self.shot("level%d" % self.level)
            self.progressed("in level %d" % self.level)
        if self.report["dollarsAtStart"] is None:
            self.report["dollarsAtStart"] = s["session"]["dollars"]
        n = completed + 1
        for f in m["fields"]:
            if f["number"] == n and f["state"] == "current":
                if on_screen(f["rect"], window):
                    self.swaps = 0
                    self.g.tap_name(str(n))
                    return True
                return self.drag_towards(f["rect"], window)
        # The level is done: the marker waits at the upper link.
        for link in m["links"]:
            if link["direction"] == "up" and link["usable"]:
                if on_screen(link["rect"], window):
                    if self.level not in self.report["exitReached"]:
                        self.report["exitReached"].append(self.level)
                    self.g.tap_name(link["name"])
                    return True
                return self.drag_towards(link["rect"], window)
        return False

    def drag_towards(self, rect, window):
        # With the default drag direction the map follows the finger: pull the target towards the middle.
        x, _ = centre(rect)
        dx = window[0] / 2 - x
        distance = min(abs(dx), window[0] * 0.4)
        a = self.g.cmd(cmd="swipe", x=window[0] / 2, y=window[1] * 0.15, dir="right" if dx > 0 else "left",
                       distance=distance)
        if a.get("ok"):
            self.g.cmd(cmd="step", frames=a["frames"])
        self.g.step(1.0)
        return True

    def run(self):
        self.g.step(1.5)
        while True:
            s = self.g.state()
            if self.memory:
                where = ("summary" if "match3Sumar" in s["windows"] else "round" if s["round"]["shown"]
                         else "map" if not s["windows"] else None)
                if where:
                    m = self.report["memoryMB"]
                    m[where] = round(max(m[where], self.g.rss_mb()), 1)
            completed = s["session"]["pocetZodpovedanychPolicok"]
            if completed > self.report["won"]:
                self.report["won"] = completed
                self.report["swaps"][completed] = self.swaps
                if self.round_start is not None:
                    self.report["seconds"][completed] = round(s["time"] - self.round_start, 2)
                self.progressed("field %d won in %d swaps" % (completed, self.swaps))
            if not input_on(s):
                self.wait()
                continue
            if self.handle_notice(s):
                self.wait()
                continue
            if "match3Sumar" in s["windows"]:
                self.shot("summary%d" % completed)
                self.g.tap_path(SUMMARY_OK)
                self.progressed("summary closed")
                self.wait()
                continue
            if s["round"]["shown"]:
                if not self.play_round(s):
                    self.wait()
                continue
            if completed >= self.fields:
                # Done once the last flight or closing message is over and the map is free again.
                if not s["windows"] and not s["notices"]["generic"]["shown"]:
                    break
                self.wait()
                continue
            if s["windows"] == ["menu"]:
                self.g.tap_name("MapaButton")
                self.wait(1.0)
                continue
            if not s["windows"] and s["map"] and self.on_map(s):
                self.wait()
                continue
            self.wait()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default="build/release/binfall")
    ap.add_argument("--fields", type=int, default=FIELDS_ON_MAP, help="stop after this many won fields")
    ap.add_argument("--shots", help="folder for screenshots")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--lang", default="English")
    ap.add_argument("--data-dir", help="the game's data folder (default: a fresh temporary one)")
    ap.add_argument("--config-dir", help="the game's configuration folder (default: a fresh temporary one)")
    ap.add_argument("--verbose", action="store_true", help="say every step of the road on standard error")
    ap.add_argument("--dump", help="where it gets stuck, write the whole state to this JSON file")
    ap.add_argument("--memory", action="store_true",
                    help="draw with real pixels and report the highest resident memory on the map, in rounds and "
                         "at summaries (memoryMB)")
    a = ap.parse_args()

    root = tempfile.mkdtemp(prefix="binfall-playthrough-")
    data = a.data_dir or os.path.join(root, "data")
    config = a.config_dir or os.path.join(root, "config")
    if a.shots:
        os.makedirs(a.shots, exist_ok=True)

    game = Game(a.binary, data, config, a.seed, a.lang, pixels=bool(a.shots) or a.memory)
    bot = Bot(game, min(a.fields, FIELDS_ON_MAP), a.shots, a.verbose, a.dump, a.memory)
    error = None
    try:
        bot.run()
    except Stuck as e:
        error = str(e)
    finally:
        game.quit()
    report = bot.report
    report["error"] = error
    report["rows"] = read_rows(data)
    print(json.dumps(report))
    sys.exit(0 if error is None and report["won"] >= bot.fields else 1)


if __name__ == "__main__":
    main()
