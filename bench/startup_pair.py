#!/usr/bin/env python3
"""Start-up and exit of Brisel, paired with ONScripter on one Xvfb server.

    bench/startup_pair.py [BRISEL] [--runs N] [--onscripter PATH]

Makes a tiny game for each engine: a 640 x 480 background of one colour
and one line of text. Each pair of runs starts the two engines one after
the other (which goes first alternates) and times, on the wall clock:

  run    the game that exits as soon as the text is up: exec to process
         exit, and the process's CPU time and peak RSS (wait4); on a
         loaded machine the CPU time is the figure to compare;
  watch  the same game with a 300 ms pause before it exits, while this
         script reads the middle row of the screen back (XGetImage) every
         millisecond or so:
         exec to the first screen showing the background (the first game
         picture), and from the last screen showing it (the window gone) to
         process exit.

Medians over the pairs are printed, with the load average before and after.
BRISEL defaults to the Release build of scripts/bench.sh
(build/bench/player/brisel). Needs Xvfb and ONScripter (scripts/setup.sh
bench) and a Japanese TrueType font for ONScripter (fonts-ipafont-gothic).
"""

import argparse
import ctypes
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 640, 480
SCREEN = (800, 600)
COLOUR = (20, 160, 90)  # the background, R G B
PAUSE_TENTHS = 3
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
TEXT_WINDOW_SHADE = 0x99  # ONScripter's default text window multiplies the picture by #999999


def bmp(path):
    """A 24-bit BMP of one colour."""
    row = bytes((COLOUR[2], COLOUR[1], COLOUR[0])) * WIDTH
    size = 54 + len(row) * HEIGHT
    header = b"BM" + struct.pack("<IHHI", size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(row) * HEIGHT, 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + row * HEIGHT)


def varnelo_game(game, name, script):
    """A Varnelo game in `game`: the background grp/bg.bmp and the start-up
    script run.txt (bytes, starting at its section "start")."""
    os.makedirs(os.path.join(game, "script"))
    os.makedirs(os.path.join(game, "grp"))
    bmp(os.path.join(game, "grp", "bg.bmp"))
    with open(os.path.join(game, "SYSCFG.TXT"), "wb") as f:
        f.write(b"AppName=%s\r\nRegName=\\VarneloBench\\%s\r\nScriptPath=\\script\r\n"
                b"GraphicsPath=\\grp\r\nStartUpFile=run\r\nStartUpTag=start\r\n" % (name + b"Bench", name))
    with open(os.path.join(game, "script", "run.txt"), "wb") as f:
        f.write(script)


def make_games(root):
    games = {}
    for kind, pause in (("run", False), ("watch", True)):
        game = os.path.join(root, "varnelo-" + kind)
        # The background is put up at once (effect 0), as ONScripter's effect
        # 1 does: "draw 1" would be a 10-step cross-blend paced at 16 ms. The
        # section's text shows with its background, as an author writes a
        # scene, while a click is waited for; the wait ends at its deadline
        # (0 tenths: at the next tick) and the next section exits.
        varnelo_game(game, b"Start",
                     b"**start\r\n<<back bg\r\n<<draw 0 bg\r\n"
                     b"Hello from the start-up benchmark.\r\n++wait 1 %d\r\n>>nowait\r\n**bye\r\n++sys_exit\r\n"
                     % (PAUSE_TENTHS if pause else 0))
        games[("varnelo", kind)] = game

        game = os.path.join(root, "onscripter-" + kind)
        os.makedirs(game)
        bmp(os.path.join(game, "bg.bmp"))
        os.symlink(FONT, os.path.join(game, "default.ttf"))
        wait = b"wait %d\n" % (PAUSE_TENTHS * 100) if pause else b""
        with open(os.path.join(game, "0.txt"), "wb") as f:
            # Text at once (no typing out), so both show the same picture.
            # The backquote makes the line text in ONScripter's language
            # (a bare line of ASCII letters is read as a command), so that
            # it opens its font and draws the text as Brisel does.
            f.write(b"*define\ngame\n*start\n!s0\nbg \"bg.bmp\",1\n`Hello from the start-up benchmark.\n"
                    + wait + b"end\n")
        games[("onscripter", kind)] = game
    return games


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage; only these are read.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads the X server's root window back."""

    def __init__(self, display):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        # The server may name its display a moment before it takes clients.
        for _ in range(200):
            self.display = self.x11.XOpenDisplay(display.encode())
            if self.display:
                break
            time.sleep(0.01)
        else:
            raise SystemExit("cannot open display " + display)
        self.root = self.x11.XDefaultRootWindow(self.display)
        # 16 pixels of the background in a row, as the server sends them
        # (B, G, R and a padding byte of any value): as it is, or darkened
        # by ONScripter's text window, which lies over the whole screen
        # while text shows.
        shades = [COLOUR, tuple(c * TEXT_WINDOW_SHADE // 255 for c in COLOUR)]
        self.pattern = re.compile(b"|".join(b"(?:" + re.escape(bytes((b, g, r))) + b".){16}"
                                            for r, g, b in shades), re.S)

    def shows_background(self):
        # One row across the middle of the screen: both engines' windows
        # cross it, and reading it back costs far less than the whole screen.
        image = self.x11.XGetImage(self.display, self.root, 0, SCREEN[1] // 2, SCREEN[0], 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
        self.x11.XDestroyImage(image)
        return self.pattern.search(data) is not None


def start(engine, game, env, brisel, onscripter):
    if engine == "varnelo":
        command = [brisel, "--game", game]
    else:
        command = [onscripter, "--root", game, "--window"]
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            cwd=game)


def time_run(engine, game, env, brisel, onscripter):
    begin = time.perf_counter()
    process = start(engine, game, env, brisel, onscripter)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - begin
    process.returncode = status
    return wall, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def time_watch(engine, game, env, brisel, onscripter, screen):
    begin = time.perf_counter()
    process = start(engine, game, env, brisel, onscripter)
    first = last = None
    while True:
        pid, status, _ = os.wait4(process.pid, os.WNOHANG)
        now = time.perf_counter()
        if pid:
            process.returncode = status
            break
        if screen.shows_background():
            last = time.perf_counter()
            if first is None:
                first = last
        time.sleep(0.001)
    if first is None:
        return None, None
    return first - begin, now - last


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("brisel", nargs="?", default="build/bench/player/brisel")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--onscripter", default=shutil.which("onscripter") or "/usr/games/onscripter")
    args = parser.parse_args()
    brisel = os.path.realpath(args.brisel)
    for program in (brisel, args.onscripter):
        if not os.access(program, os.X_OK):
            raise SystemExit("no program " + program)

    work = tempfile.mkdtemp(prefix="varnelo-startup-")
    xvfb = None
    try:
        games = make_games(work)
        number = next(n for n in range(90, 200) if not os.path.exists("/tmp/.X%d-lock" % n))
        display = ":%d" % number
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                stderr=subprocess.DEVNULL)
        screen = Screen(display)
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, "runtime"), mode=0o700)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy", HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
                   VARNELO_REGISTRY_DIR=os.path.join(home, "registry"))
        # One run of each first: fonts and libraries into the page cache.
        for engine in ("varnelo", "onscripter"):
            time_run(engine, games[(engine, "run")], env, brisel, args.onscripter)

        load_before = os.getloadavg()[0]
        figures = {(e, f): [] for e in ("varnelo", "onscripter") for f in ("wall", "cpu", "rss", "first", "exit")}
        for i in range(args.runs):
            order = ("varnelo", "onscripter") if i % 2 == 0 else ("onscripter", "varnelo")
            for engine in order:
                wall, rss, cpu = time_run(engine, games[(engine, "run")], env, brisel, args.onscripter)
                figures[(engine, "wall")].append(wall)
                figures[(engine, "rss")].append(rss)
                figures[(engine, "cpu")].append(cpu)
            for engine in order:
                first, gone = time_watch(engine, games[(engine, "watch")], env, brisel, args.onscripter, screen)
                if first is None:
                    print("%s: the background never showed in run %d" % (engine, i + 1), file=sys.stderr)
                    continue
                figures[(engine, "first")].append(first)
                figures[(engine, "exit")].append(gone)
        load_after = os.getloadavg()[0]

        def median(engine, figure):
            values = figures[(engine, figure)]
            return statistics.median(values) if values else float("nan")

        print("%d paired runs on one Xvfb server, load average %.1f before, %.1f after" %
              (args.runs, load_before, load_after))
        print("%-34s %10s %10s %8s" % ("median", "Brisel", "ONScripter", "ratio"))
        rows = [("whole run (exec to exit), ms", "wall", 1000), ("whole run, CPU time, ms", "cpu", 1000),
                ("exec to first picture, ms", "first", 1000),
                ("window gone to exit, ms", "exit", 1000), ("peak RSS, MiB", "rss", 1 / 1024)]
        for title, figure, scale in rows:
            v, o = median("varnelo", figure), median("onscripter", figure)
            print("%-34s %10.1f %10.1f %8.2f" % (title, v * scale, o * scale, v / o if o else float("nan")))
        for engine in ("varnelo", "onscripter"):
            for figure in ("wall", "cpu", "first", "exit"):
                values = sorted(round(v * 1000) for v in figures[(engine, figure)])
                print("  %s %s (ms): %s" % (engine, figure, values))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
