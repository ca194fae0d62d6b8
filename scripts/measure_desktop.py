#!/usr/bin/env python3
"""Measures desktop runs side by side under one virtual display (Xvfb): resident memory at the menu, the share of
a core the idle menu takes, and (for builds that log them) the time from exec to the first presented frame and to
the first presented frame that shows the main menu (what the player first sees of the game).

Each candidate is LABEL=COMMAND (the command split on spaces); the runs alternate between the candidates and the
medians are printed, with each figure's ratio to the first candidate. Every run of a Binfall build gets fresh
data, configuration and cache folders unless --warm keeps one cache folder per candidate across its runs.

    scripts/measure_desktop.py --runs 5 before=/tmp/old/binfall after=build/release/binfall
    scripts/measure_desktop.py --audio alsa-null after=build/release/binfall
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = re.compile(r"first frame presented \(monotonic clock ([0-9.]+) ms\)")
MENU_FRAME = re.compile(r"main menu first presented \(monotonic clock ([0-9.]+) ms\)")


def start_display():
    for n in range(150 + os.getpid() % 300, 600):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            break
    p = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return p, f":{n}"
        time.sleep(0.05)
    p.kill()
    sys.exit("Xvfb did not start")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_run(command, display, audio, settle, idle, cache):
    root = tempfile.mkdtemp(prefix="binfall-measure-")
    env = dict(os.environ, DISPLAY=display, HOME=root, XDG_DATA_HOME=f"{root}/data",
               XDG_CONFIG_HOME=f"{root}/config", XDG_CACHE_HOME=cache or f"{root}/cache")
    if audio == "dummy":
        env["SDL_AUDIODRIVER"] = "dummy"
    elif audio == "disk":
        env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    elif audio == "alsa-null":
        # ALSA's own "null" device: takes samples as fast as they come, like a machine without a sound card.
        env["SDL_AUDIODRIVER"] = "alsa"
        env["AUDIODEV"] = "null"
    log = open(f"{root}/stderr", "w+")
    t0 = time.monotonic() * 1000.0
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
    time.sleep(settle)
    result = {"rss_mb": rss_kb(p.pid) / 1024.0}
    hz = os.sysconf("SC_CLK_TCK")
    a, ta = cpu_ticks(p.pid), time.monotonic()
    time.sleep(idle)
    b, tb = cpu_ticks(p.pid), time.monotonic()
    result["idle_cpu_pct"] = 100.0 * (b - a) / hz / (tb - ta)
    p.terminate()
    p.wait(timeout=10)
    log.seek(0)
    text = log.read()
    for key, pattern in (("first_frame_ms", FIRST_FRAME), ("menu_frame_ms", MENU_FRAME)):
        m = pattern.search(text)
        if m:
            result[key] = float(m.group(1)) - t0
    log.close()
    shutil.rmtree(root, ignore_errors=True)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("candidates", nargs="+", help="LABEL=COMMAND")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--settle", type=float, default=3.0, help="seconds from exec to the memory reading")
    ap.add_argument("--idle", type=float, default=10.0, help="seconds of idle menu the CPU share is taken over")
    ap.add_argument("--audio", choices=["none", "dummy", "alsa-null", "disk"], default="dummy",
                    help="disk: SDL's file device at its real-time pace, as a sound card takes sound")
    ap.add_argument("--warm", action="store_true", help="one cache folder per candidate, warmed by a first run")
    a = ap.parse_args()
    cands = []
    for c in a.candidates:
        label, _, cmd = c.partition("=")
        cands.append((label, cmd.split()))
    xvfb, display = start_display()
    caches = {label: tempfile.mkdtemp(prefix="binfall-cache-") for label, _ in cands} if a.warm else {}
    try:
        if a.warm:
            for label, cmd in cands:
                one_run(cmd, display, a.audio, 1.0, 0.2, caches[label])
        results = {label: [] for label, _ in cands}
        for _ in range(a.runs):
            for label, cmd in cands:
                results[label].append(one_run(cmd, display, a.audio, a.settle, a.idle, caches.get(label)))
    finally:
        xvfb.terminate()
        for c in caches.values():
            shutil.rmtree(c, ignore_errors=True)
    first = cands[0][0]
    for key in ("rss_mb", "idle_cpu_pct", "first_frame_ms", "menu_frame_ms"):
        base = None
        for label, _ in cands:
            vals = [r[key] for r in results[label] if key in r]
            if not vals:
                continue
            med = statistics.median(vals)
            if label == first:
                base = med
            ratio = f"  ({med / base:.2f}x {first})" if base and label != first else ""
            print(f"{key:15s} {label:12s} median {med:9.2f}  runs {[round(v, 2) for v in vals]}{ratio}")


if __name__ == "__main__":
    main()
