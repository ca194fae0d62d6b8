#!/usr/bin/env python3
"""Measures desktop programs side by side under one virtual display (Xvfb), from outside, the way a player sees them.

Two kinds of runs, alternating between the candidates, medians printed with each figure's ratio to the first one:

  --what memory    resident memory at the settled first screen, and the share of a core it takes while idle;
                   for builds that log them, the time from exec to the first presented frame and to the first
                   presented frame of the main menu.
  --what timeline  exec -> window mapped -> first frame (the first picture of more than one colour) -> first
                   screen fully shown (its pixels match the settled screen) -> first tap answered (a tap made the
                   moment the screen is fully shown: its first changed pixel); then the tap latency at the idle
                   screen (a tap after the screen has been still for --idle-before-tap seconds: press to first
                   changed pixel).

Taps are real pointer presses through the XTEST extension; the window's pixels are polled from the X server.
Each candidate is LABEL=COMMAND (the command split on spaces); --tap LABEL=X,Y is where its taps go, in window
pixels (the window's centre by default). Every run gets fresh home, data, configuration and cache folders (HOME
and the XDG folders inside it), or a copy of the folder --home LABEL=DIR gives (a player's saved state); --warm
keeps one cache folder per candidate across its runs, filled by a first run (from --home when given) in which the
--warm-tap points are tapped one after another, each once the screen is still.

A returning Binfall player, its raster cache warm, beside another program:

    mkdir -p /tmp/returning/config/binfall
    echo '{"mozemUkazatTutorialUvodnaObrazovka": 0}' > /tmp/returning/config/binfall/prefs.json
    scripts/measure_desktop.py --what timeline --warm --home binfall=/tmp/returning --tap binfall=104,858 \\
        --tap other=270,300 binfall=build/release/binfall other=/usr/games/other
    scripts/measure_desktop.py --what memory --runs 5 before=/tmp/old/binfall after=build/release/binfall

Needs only Xvfb and the X11 and XTEST client libraries (libx11, libxtst), reached through ctypes.
"""
import argparse
import ctypes
import ctypes.util
import operator
import os
import re
import shutil
import signal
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


# --- the X server, through ctypes ---------------------------------------------------------------------------------

class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImageFuncs(ctypes.Structure):
    _fields_ = [(n, ctypes.c_void_p) for n in
                ("create_image", "destroy_image", "get_pixel", "put_pixel", "sub_image", "add_pixel")]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("f", XImageFuncs)]


IS_VIEWABLE = 2
Z_PIXMAP = 2


class X:
    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xt = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.xt.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.xt.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            sys.exit(f"cannot open the display {display}")
        # A window that goes away between two requests must not end the script (Xlib's default handler exits).
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(ctypes.cast(self._handler, ctypes.c_void_p))
        self.root = x.XDefaultRootWindow(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)

    def top_window(self):
        """The largest viewable window on the screen, as (x, y, width, height), or None."""
        root_ret, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root_ret), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(n)):
            return None
        best = None
        for i in range(n.value):
            a = XWindowAttributes()
            if not self.x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(a)):
                continue
            if a.map_state == IS_VIEWABLE and a.width >= 64 and a.height >= 64:
                if best is None or a.width * a.height > best[2] * best[3]:
                    best = (a.x, a.y, a.width, a.height)
        if children:
            self.x.XFree(children)
        return best

    def grab(self, box):
        """The pixels of `box` (x, y, w, h) on the screen as bytes, or None."""
        x, y, w, h = box
        img = self.x.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, Z_PIXMAP)
        if not img:
            return None
        data = ctypes.string_at(img.contents.data, img.contents.bytes_per_line * img.contents.height)
        destroy = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))(img.contents.f.destroy_image)
        destroy(img)
        return data

    def move(self, px, py):
        self.xt.XTestFakeMotionEvent(self.dpy, -1, px, py, 0)
        self.x.XSync(self.dpy, 0)

    def press(self, px, py, down):
        # The pointer is put there beforehand (move): what a hover shows is not taken for the tap's answer.
        self.xt.XTestFakeMotionEvent(self.dpy, -1, px, py, 0)
        self.xt.XTestFakeButtonEvent(self.dpy, 1, 1 if down else 0, 0)
        self.x.XFlush(self.dpy)


def flat(pixels):
    """Whether a picture is one colour (a cleared window, the window system's background)."""
    step = pixels[0:4]
    return pixels.count(step) * 4 == len(pixels)


def differs(a, b, share):
    """Whether more than `share` of the pixels of two same-sized pictures differ (one channel of every 4th pixel)."""
    if a == b:
        return False
    if len(a) != len(b):
        return True
    sa, sb = a[1::16], b[1::16]
    return sum(map(operator.ne, sa, sb)) > share * len(sa)


# --- runs ----------------------------------------------------------------------------------------------------------

def environment(display, audio, home):
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_DATA_HOME=f"{home}/data",
               XDG_CONFIG_HOME=f"{home}/config", XDG_CACHE_HOME=f"{home}/cache")
    if audio == "dummy":
        env["SDL_AUDIODRIVER"] = "dummy"
    elif audio == "disk":
        env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    elif audio == "alsa-null":
        # ALSA's own "null" device: takes samples as fast as they come, like a machine without a sound card.
        env["SDL_AUDIODRIVER"] = "alsa"
        env["AUDIODEV"] = "null"
    return env


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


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


def memory_run(command, display, audio, home, settle, idle):
    env = environment(display, audio, home)
    log = open(f"{home}/stderr", "w+")
    t0 = time.monotonic() * 1000.0
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
    time.sleep(settle)
    result = {"rss_mb": rss_kb(p.pid) / 1024.0}
    hz = os.sysconf("SC_CLK_TCK")
    a, ta = cpu_ticks(p.pid), time.monotonic()
    time.sleep(idle)
    b, tb = cpu_ticks(p.pid), time.monotonic()
    result["idle_cpu_pct"] = 100.0 * (b - a) / hz / (tb - ta)
    stop(p)
    log.seek(0)
    text = log.read()
    for key, pattern in (("first_frame_ms", FIRST_FRAME), ("menu_frame_ms", MENU_FRAME)):
        m = pattern.search(text)
        if m:
            result[key] = float(m.group(1)) - t0
    log.close()
    return result


def wait_window(x, p, deadline):
    while time.monotonic() < deadline and p.poll() is None:
        w = x.top_window()
        if w:
            return w
        time.sleep(0.0005)
    return None


def answer_time(x, box, before, press, point, hold, timeout):
    """A tap at `point` (pressed at time `press`, let go `hold` seconds later): seconds from the press to the first
    grab that differs from `before`; None when nothing changed within `timeout`."""
    released = False
    while time.monotonic() - press < timeout:
        if not released and time.monotonic() - press >= hold:
            x.press(*point, False)
            released = True
        now = x.grab(box)
        t = time.monotonic()
        if now is not None and now != before:
            if not released:
                x.press(*point, False)
            return t - press
    if not released:
        x.press(*point, False)
    return None


def save_ppm(path, pixels, box):
    """A grab (32-bit pixels, blue first) as a binary PPM, to look at what a run compared with."""
    w, h = box[2], box[3]
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h) + bytes(rgb))


def tap_point(box, tap):
    x, y, w, h = box
    tx, ty = tap if tap else (w // 2, h // 2)
    return x + tx, y + ty


def settled(x, box, quiet, limit):
    """Polls until the picture has not changed for `quiet` seconds (or `limit` passed); the last picture."""
    last, since, start = x.grab(box), time.monotonic(), time.monotonic()
    while time.monotonic() - start < limit:
        now = x.grab(box)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            break
        time.sleep(0.002)
    return last


def timeline_run(command, display, audio, home, reference, tap_at, share, timeout, hold):
    """One run's timeline, in milliseconds from exec."""
    x = X(display)
    env = environment(display, audio, home)
    t0 = time.monotonic()
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    r = {}
    try:
        box = wait_window(x, p, t0 + timeout)
        if not box:
            return r
        r["mapped_ms"] = (time.monotonic() - t0) * 1000
        point = tap_point(box, tap_at)
        x.move(*point)
        shown = None
        while time.monotonic() - t0 < timeout:
            now = x.grab(box)
            t = time.monotonic()
            if now is None:
                continue
            if "first_frame_ms" not in r and not flat(now):
                r["first_frame_ms"] = (t - t0) * 1000
            if reference is not None and len(now) == len(reference) and not differs(now, reference, share):
                shown = now
                r["shown_ms"] = (t - t0) * 1000
                break
        if shown is None:
            return r
        # The first tap, as soon as the screen shows in full.
        t_press = time.monotonic()
        x.press(*point, True)
        answered = answer_time(x, box, shown, t_press, point, hold, 2.0)
        if answered is not None:
            r["first_tap_ms"] = (t_press - t0 + answered) * 1000
        return r
    finally:
        stop(p)
        x.close()


def idle_tap_run(command, display, audio, home, tap_at, timeout, idle_before_tap, hold):
    """Press at the still screen to its first changed pixel, in seconds (None when nothing changed)."""
    x = X(display)
    env = environment(display, audio, home)
    t0 = time.monotonic()
    p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        box = wait_window(x, p, t0 + timeout)
        if not box:
            return {}
        point = tap_point(box, tap_at)
        x.move(*point)
        still = settled(x, box, idle_before_tap, timeout)
        t_press = time.monotonic()
        x.press(*point, True)
        answered = answer_time(x, box, still, t_press, point, hold, 2.0)
        return {"idle_tap_ms": answered * 1000} if answered is not None else {}
    finally:
        stop(p)
        x.close()


def reference_picture(command, display, audio, home, timeout, quiet, tap_at):
    """The settled first screen of a run, the pointer where the taps go (what "fully shown" is compared with)."""
    x = X(display)
    p = subprocess.Popen(command, env=environment(display, audio, home), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        box = wait_window(x, p, time.monotonic() + timeout)
        if not box:
            return None, None
        x.move(*tap_point(box, tap_at))
        return settled(x, box, quiet, timeout), box
    finally:
        stop(p)
        x.close()


def warm_home(command, display, audio, taps, timeout, base):
    """A home folder (a copy of `base` when given) after one run that tapped `taps` in turn, each once the screen
    had settled."""
    home = fresh_home(base)
    x = X(display)
    p = subprocess.Popen(command, env=environment(display, audio, home), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        box = wait_window(x, p, time.monotonic() + timeout)
        if box:
            for point in taps:
                settled(x, box, 0.8, timeout)
                at = tap_point(box, point)
                x.move(*at)
                x.press(*at, True)
                time.sleep(0.05)
                x.press(*at, False)
            settled(x, box, 1.0, timeout)
    finally:
        stop(p)
        x.close()
    return home


def fresh_home(base, cache=None):
    """A home folder for one run: a copy of `base` (or empty), its cache folder `cache` when given (kept across runs)."""
    home = tempfile.mkdtemp(prefix="measure-run-")
    if base:
        shutil.rmtree(home)
        shutil.copytree(base, home, symlinks=True)
    if cache:
        shutil.rmtree(f"{home}/cache", ignore_errors=True)
        os.symlink(cache, f"{home}/cache")
    return home


def point_of(text):
    px, py = text.split(",")
    return int(px), int(py)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    ap.add_argument("candidates", nargs="+", help="LABEL=COMMAND")
    ap.add_argument("--what", choices=["memory", "timeline"], default="memory")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--settle", type=float, default=3.0, help="memory: seconds from exec to the memory reading")
    ap.add_argument("--idle", type=float, default=10.0, help="memory: seconds the idle CPU share is taken over")
    ap.add_argument("--audio", choices=["none", "dummy", "alsa-null", "disk"], default="dummy",
                    help="disk: SDL's file device at its real-time pace, as a sound card takes sound")
    ap.add_argument("--warm", action="store_true",
                    help="one home per candidate kept across its runs, made by a first run (a returning player)")
    ap.add_argument("--home", action="append", default=[], metavar="LABEL=DIR",
                    help="a home folder copied for each run of that candidate (a player's saved state)")
    ap.add_argument("--warm-tap", action="append", default=[], metavar="LABEL=X,Y",
                    help="a tap of the warming run, in order (repeat for more)")
    ap.add_argument("--tap", action="append", default=[], metavar="LABEL=X,Y", help="timeline: where taps go")
    ap.add_argument("--share", type=float, default=0.005,
                    help="timeline: share of pixels that may differ from the settled screen for it to count as shown")
    ap.add_argument("--idle-before-tap", type=float, default=2.0,
                    help="timeline: seconds of a still screen before the idle tap")
    ap.add_argument("--hold", type=float, default=0.05, help="timeline: seconds a tap's press is held")
    ap.add_argument("--timeout", type=float, default=10.0)
    ap.add_argument("--save-reference", metavar="DIR", help="timeline: save each settled screen as DIR/LABEL.ppm")
    a = ap.parse_args()
    cands = []
    for c in a.candidates:
        label, _, cmd = c.partition("=")
        cands.append((label, cmd.split()))
    taps = {k: point_of(v) for k, _, v in (t.partition("=") for t in a.tap)}
    warm_taps = {}
    for t in a.warm_tap:
        k, _, v = t.partition("=")
        warm_taps.setdefault(k, []).append(point_of(v))
    bases = {k: v for k, _, v in (h.partition("=") for h in a.home)}
    xvfb, display = start_display()
    caches, refs, warmed = {}, {}, []
    results = {label: [] for label, _ in cands}
    try:
        if a.warm:
            for label, cmd in cands:
                home = warm_home(cmd, display, a.audio, warm_taps.get(label, []), a.timeout, bases.get(label))
                warmed.append(home)
                caches[label] = f"{home}/cache"
        if a.what == "timeline":
            for label, cmd in cands:
                home = fresh_home(bases.get(label), caches.get(label))
                refs[label], box = reference_picture(cmd, display, a.audio, home, a.timeout, 1.5, taps.get(label))
                if a.save_reference and refs[label]:
                    save_ppm(os.path.join(a.save_reference, f"{label}.ppm"), refs[label], box)
                shutil.rmtree(home, ignore_errors=True)
        for _ in range(a.runs):
            for label, cmd in cands:
                home = fresh_home(bases.get(label), caches.get(label))
                if a.what == "memory":
                    r = memory_run(cmd, display, a.audio, home, a.settle, a.idle)
                else:
                    r = timeline_run(cmd, display, a.audio, home, refs[label], taps.get(label), a.share,
                                     a.timeout, a.hold)
                    shutil.rmtree(home, ignore_errors=True)
                    home = fresh_home(bases.get(label), caches.get(label))
                    r.update(idle_tap_run(cmd, display, a.audio, home, taps.get(label), a.timeout,
                                          a.idle_before_tap, a.hold))
                shutil.rmtree(home, ignore_errors=True)
                results[label].append(r)
    finally:
        xvfb.terminate()
        for h in warmed:
            shutil.rmtree(h, ignore_errors=True)
    keys = (("rss_mb", "idle_cpu_pct", "first_frame_ms", "menu_frame_ms") if a.what == "memory" else
            ("mapped_ms", "first_frame_ms", "shown_ms", "first_tap_ms", "idle_tap_ms"))
    first = cands[0][0]
    for key in keys:
        base = None
        for label, _ in cands:
            vals = [r[key] for r in results[label] if key in r]
            if not vals:
                print(f"{key:15s} {label:12s} (not seen)")
                continue
            med = statistics.median(vals)
            if label == first:
                base = med
            ratio = f"  ({med / base:.2f}x {first})" if base and label != first else ""
            print(f"{key:15s} {label:12s} median {med:9.2f}  runs {[round(v, 2) for v in vals]}{ratio}")


if __name__ == "__main__":
    main()
