#!/usr/bin/env python3
"""CPU time Brisel uses while a message waits for a click.

    bench/idle_cpu.py [BRISEL] [--seconds S] [--platform offscreen|xvfb]

Plays a game whose first section shows a background and a message and
waits for a click, lets it settle for two seconds, then reads the process's
CPU time (/proc/PID/stat, every thread) over S seconds (default 20) of
waiting and prints it as a share of one core. The program is then stopped
with SIGTERM (nothing of its closing is measured). BRISEL defaults to the
Release build of scripts/bench.sh (build/bench/player/brisel).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_pair import SCREEN, varnelo_game  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the line (11 and 12 after the name)
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("brisel", nargs="?", default="build/bench/player/brisel")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--platform", choices=("offscreen", "xvfb"), default="offscreen")
    args = parser.parse_args()
    brisel = os.path.realpath(args.brisel)
    work = tempfile.mkdtemp(prefix="varnelo-idle-")
    xvfb = player = None
    try:
        game = os.path.join(work, "game")
        varnelo_game(game, b"Idle",
                     b"**start\r\n<<back bg\r\n<<draw 1 bg\r\n>>nowait\r\n**non\r\n"
                     b"A message that waits for a click.\r\n>>\r\n**bye\r\n++sys_exit\r\n")
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, "runtime"), mode=0o700)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
                   VARNELO_REGISTRY_DIR=os.path.join(home, "registry"))
        if args.platform == "xvfb":
            number = next(n for n in range(90, 200) if not os.path.exists("/tmp/.X%d-lock" % n))
            xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                    stderr=subprocess.DEVNULL)
            time.sleep(1)
            env.update(DISPLAY=":%d" % number, QT_QPA_PLATFORM="xcb")
        else:
            env.update(QT_QPA_PLATFORM="offscreen")
        player = subprocess.Popen([brisel, "--game", game], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        time.sleep(2)
        if player.poll() is not None:
            raise SystemExit("brisel ended early (status %s)" % player.returncode)
        load_before = os.getloadavg()[0]
        start_cpu, start = cpu_seconds(player.pid), time.perf_counter()
        time.sleep(args.seconds)
        used, elapsed = cpu_seconds(player.pid) - start_cpu, time.perf_counter() - start
        print("%s: %.2f s of CPU in %.1f s waiting for a click: %.2f %% of one core (load average %.1f to %.1f)" %
              (args.platform, used, elapsed, 100 * used / elapsed, load_before, os.getloadavg()[0]))
    finally:
        if player and player.poll() is None:
            player.send_signal(signal.SIGTERM)
            player.wait()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
